#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "TFormDescription.h"
#include "TPropertyCodec.h"
#include "TPublishedProperties.h"
#include "TTranslatableText.h"

// Builds a form from its parsed description: creates every component by
// class name (the form owns them all; nesting gives a widget its parent),
// sets the published properties in the order written, binds each component
// to the form's property (field) of the same name and each event to the
// form's published method of that name, and sets component references once
// every component exists. Values are converted by TPropertyCodec. Any fault
// throws EFormError naming `source`, the line and the name.
class TWinControl;

class TFormStreamer {
public:
    TFormStreamer(TWinControl* form, const QString& source);

    void Stream(const TFormObject& description);

    // The translatable texts set, as their sources, in streaming order.
    const QList<TTranslatableText>& TranslatableTexts() const { return FTexts; }

private:
    struct TReference {
        QObject* Object;
        const TPublishedProperty* Property;
        TFormValue Value;
        TPropertyPath Path;
        int Line;
    };

    [[noreturn]] void Fail(int line, const QString& message) const;
    void StreamComponent(const TFormObject& description, QObject* container);
    void BindField(QObject* component, const TFormObject& description);
    void Assign(QObject* component, const TFormAssignment& assignment);
    void SetValue(QObject* object, const TPublishedProperty& property, const TFormAssignment& assignment, const TPropertyPath& path);
    void ResolveReference(const TReference& reference) const;

    TWinControl* FForm;
    QString FSource;
    QByteArray FContext;
    TPropertyCodec FCodec;
    QList<TReference> FReferences;
    QList<TWinControl*> FControls;
    QList<TTranslatableText> FTexts;
};
