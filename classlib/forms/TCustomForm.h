#pragma once

#include <QList>
#include <QMetaMethod>
#include <QString>

#include "TTranslatableText.h"
#include "TWinControl.h"

// A top-level window built from a form description. A form class names its
// description with Q_CLASSINFO("FormDescription", ":/unit/unit.form"), declares a
// field per component it uses as Q_PROPERTY(TClass* Name MEMBER Name
// DESIGNABLE false), and publishes its handlers as Q_INVOKABLE methods.
class TCustomForm : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(int ClientWidth READ ClientWidth WRITE SetClientWidth STORED false)
    Q_CLASSINFO("Range ClientWidth", "0..16777215")
    Q_PROPERTY(int ClientHeight READ ClientHeight WRITE SetClientHeight STORED false)
    Q_CLASSINFO("Range ClientHeight", "0..16777215")
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_CLASSINFO("Default Caption", "")
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_CLASSINFO("Default Color", "clDefault")
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TNotifyEvent OnCreate READ OnCreate WRITE SetOnCreate)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TKeyEvent OnKeyDown READ OnKeyDown WRITE SetOnKeyDown)
    Q_PROPERTY(TKeyEvent OnKeyUp READ OnKeyUp WRITE SetOnKeyUp)
    Q_PROPERTY(TUTF8KeyPressEvent OnUTF8KeyPress READ OnUTF8KeyPress WRITE SetOnUTF8KeyPress)
    Q_PROPERTY(TNotifyEvent OnResize READ OnResize WRITE SetOnResize)

public:
    explicit TCustomForm(TComponent* owner);

    // The resource path of the class's form description; empty when it has none.
    static QString DescriptionOf(const QMetaObject& formClass);

    // Streams `text`, named `source` in messages, into this form. Throws
    // EFormError; a form that failed part-way is unusable.
    void ReadDescription(const QString& text, const QString& source);
    // Streams the description the class names. Throws EFormError when it
    // names none or the resource cannot be read.
    void ReadOwnDescription();

    // The named components the form owns (those its description created and
    // any named one created in code with the form as owner) that are of
    // class `ofClass`, in the order of the form's tree of children: each
    // control's children right after it.
    QList<QObject*> Components(const QMetaObject& ofClass = QObject::staticMetaObject) const;
    // The component of that name, or nullptr.
    QObject* FindComponent(QStringView name) const;

    // The methods the form's own classes publish (Q_INVOKABLE methods and
    // slots, not Qt's), which handle events by their names.
    QList<QMetaMethod> PublishedMethods() const;
    // Those that can handle an event of `eventType`: the same parameters.
    // None when `eventType` is no event type.
    QList<QMetaMethod> Handlers(QMetaType eventType) const;

    // Runs OnCreate; called once the description is streamed.
    void DoCreate();

    // Sets every translatable text streamed into the form again, translated
    // into the current language.
    void Retranslate();

    void SetCaption(const QString& value) override;

    TNotifyEvent OnCreate() const { return FOnCreate; }
    void SetOnCreate(const TNotifyEvent& value) { FOnCreate = value; }

signals:
    // The window closed (and was not kept open by its handlers).
    void Closed();

protected:
    bool IsTopLevelWindow() const override { return true; }
    void closeEvent(QCloseEvent* event) override;

private:
    TNotifyEvent FOnCreate;
    QList<TTranslatableText> FTranslatableTexts;
};
