/*
 * Form classes that stream tests load descriptions into. TTestForm names its description through
 * FormDescription class info and exposes four field properties with DESIGNABLE false. Its
 * Q_INVOKABLE handlers each append one line to Calls, so a test can read which were called, in
 * what order and with what arguments. TBareForm names no description and TBrokenForm names one
 * that fails to load.
 */
#pragma once

#include <QStringList>

#include "TCustomPanel.h"
#include "TForm.h"
#include "TImageList.h"
#include "TTestControl.h"

// A form with fields and handlers of every shape streaming binds.
class TTestForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", ":/forms_test/TestForm.form")
    Q_PROPERTY(TTestControl* Control1 MEMBER Control1 DESIGNABLE false)
    Q_PROPERTY(TTestControl* Control2 MEMBER Control2 DESIGNABLE false)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1 DESIGNABLE false)
    Q_PROPERTY(TImageList* ImageList1 MEMBER ImageList1 DESIGNABLE false)

public:
    explicit TTestForm(TComponent* owner) : TForm(owner) {}

    // Null until streaming binds the component of the same name.
    TTestControl* Control1 = nullptr;
    TTestControl* Control2 = nullptr;
    TPanel* Panel1 = nullptr;
    TImageList* ImageList1 = nullptr;

    // What the handlers saw, in call order.
    QStringList Calls;

    Q_INVOKABLE void FormCreate(TObject* Sender)
    {
        // Logs "null" for Control1 when it is not yet bound, so a test can see whether fields are
        // set before OnCreate runs.
        Calls << QStringLiteral("FormCreate %1 caption=%2 control1=%3")
                     .arg(Sender->objectName(), Caption(), Control1 ? Control1->objectName() : QStringLiteral("null"));
    }
    Q_INVOKABLE void Ping(TObject* Sender) { Calls << QStringLiteral("Ping %1").arg(Sender->objectName()); }
    Q_INVOKABLE void FormKeyDown(TObject* Sender, quint16& Key, ClassLib::TShiftState Shift)
    {
        Calls << QStringLiteral("FormKeyDown %1 %2 %3").arg(Sender->objectName()).arg(Key).arg(int(Shift));
        // Key is taken by reference; zeroing it lets a test check that the change reaches whoever
        // called the handler.
        Key = 0;
    }
    Q_INVOKABLE void FormUTF8KeyPress(TObject* Sender, TUTF8Char& UTF8Key)
    {
        Calls << QStringLiteral("FormUTF8KeyPress %1 %2").arg(Sender->objectName(), QString::fromStdString(UTF8Key));
        // Replaces the character through the reference, so the caller sees what the handler wrote.
        UTF8Key = "ы";
    }
    // Takes an int and no Sender, a shape no event of these controls has.
    Q_INVOKABLE void TakesInt(int value) { Calls << QString::number(value); }
    // Takes Key by value, so nothing the handler did could reach the caller.
    Q_INVOKABLE void TakesKeyByValue(TObject* Sender, quint16 Key, ClassLib::TShiftState Shift)
    {
        Calls << QStringLiteral("%1 %2 %3").arg(Sender->objectName()).arg(Key).arg(int(Shift));
    }
};

// A form class that names no description.
class TBareForm : public TForm {
    Q_OBJECT
public:
    explicit TBareForm(TComponent* owner) : TForm(owner) {}
};

// A form whose description names a class that does not exist.
class TBrokenForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", ":/forms_test/BrokenForm.form")
public:
    explicit TBrokenForm(TComponent* owner) : TForm(owner) {}
};
