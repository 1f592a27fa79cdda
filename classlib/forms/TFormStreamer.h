#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "TFormDescription.h"
#include "TPublishedProperties.h"
#include "TTranslatableText.h"

// Builds a form from its parsed description: creates every component by
// class name (the root owns them all; nesting gives a widget its parent),
// sets the published properties in the order written, binds each component
// to the root's property (field) of the same name and each event to the
// root's published method of that name, and sets component references once
// every component exists. Any fault throws EFormError naming `source`, the
// line and the name.
class TFormStreamer {
public:
    TFormStreamer(QObject* root, const QString& source);

    void Stream(const TFormObject& description);

    // The translatable texts set, as their sources, in streaming order.
    const QList<TTranslatableText>& TranslatableTexts() const { return FTexts; }

private:
    struct TReference {
        QObject* Object;
        const TPublishedProperty* Property;
        QString Name;
        int Line;
    };

    [[noreturn]] void Fail(int line, const QString& message) const;
    void StreamComponent(const TFormObject& description, QObject* container);
    void BindField(QObject* component, const TFormObject& description);
    void Assign(QObject* component, const TFormAssignment& assignment);
    void SetValue(QObject* component, QObject* object, const TPublishedProperty& property, const TFormAssignment& assignment);
    QVariant ConvertValue(QObject* component, const TPublishedProperty& property, const TFormAssignment& assignment) const;
    QVariant EventValue(QObject* component, const TPublishedProperty& property, const TFormAssignment& assignment) const;
    void ResolveReference(const TReference& reference) const;

    QObject* FRoot;
    QString FSource;
    QByteArray FContext;
    QHash<QString, QObject*> FComponents;
    QList<TReference> FReferences;
    QList<TTranslatableText> FTexts;
};
