/*
 * Provides the test window the property-grid tests work on. TRefusingControl's setters throw for
 * some values and leave the old value in place, so the grid's handling of a refused write can be
 * checked. TGridTestForm exposes each control pointer as a MEMBER property, so meta-object code
 * can set a field by its name. The invocable handlers append to Calls, so a test can read which
 * handler ran, in what order and for which sender.
 */
#pragma once

#include <QStringList>
#include <stdexcept>

#include "EPropertyError.h"
#include "TCustomPanel.h"
#include "TForm.h"
#include "TTIPropertyGrid.h"
#include "TTestControl.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vedit.h"
#include "vlistbox.h"
#include "vmemotextunit.h"

// A control whose setters refuse some values, the way a control's own
// checks or the class library's would.
class TRefusingControl : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(int Limit READ Limit WRITE SetLimit)
    Q_PROPERTY(QString Word READ Word WRITE SetWord)

public:
    explicit TRefusingControl(TComponent* owner) : TCustomPanel(owner) {}

    int Limit() const { return FLimit; }
    // Values above 100 throw EPropertyError before FLimit is touched, so a refused write keeps the
    // previous value; 100 itself and any negative value are stored.
    void SetLimit(int value)
    {
        if (value > 100)
            throw EPropertyError("Limit takes at most 100");
        FLimit = value;
    }
    QString Word() const { return FWord; }
    // A single space anywhere refuses the value, with std::invalid_argument rather than
    // EPropertyError, so the two setters refuse through different exception types; the empty
    // string is stored.
    void SetWord(const QString& value)
    {
        if (value.contains(u' '))
            throw std::invalid_argument("a word has no spaces");
        FWord = value;
    }

private:
    int FLimit = 0;
    QString FWord;
};

// A window with controls of every sort and a grid, as a description places
// and binds them.
class TGridTestForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("FormDescription", ":/propgrid_test/GridTestForm.form")
    Q_PROPERTY(TTestControl* Control1 MEMBER Control1 DESIGNABLE false)
    Q_PROPERTY(TTestControl* Control2 MEMBER Control2 DESIGNABLE false)
    Q_PROPERTY(TRefusingControl* Refusing1 MEMBER Refusing1 DESIGNABLE false)
    Q_PROPERTY(TVButton* Button1 MEMBER Button1 DESIGNABLE false)
    Q_PROPERTY(TVListBox* List1 MEMBER List1 DESIGNABLE false)
    Q_PROPERTY(TVComboBox* Combo1 MEMBER Combo1 DESIGNABLE false)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1 DESIGNABLE false)
    Q_PROPERTY(TVEdit* Edit1 MEMBER Edit1 DESIGNABLE false)
    Q_PROPERTY(TVMemoText* Memo1 MEMBER Memo1 DESIGNABLE false)
    Q_PROPERTY(TTIPropertyGrid* Grid1 MEMBER Grid1 DESIGNABLE false)

public:
    explicit TGridTestForm(TComponent* owner) : TForm(owner) {}

    // Each stays null until something writes it, for example through the MEMBER property of the
    // same name above.
    TTestControl* Control1 = nullptr;
    TTestControl* Control2 = nullptr;
    TRefusingControl* Refusing1 = nullptr;
    TVButton* Button1 = nullptr;
    TVListBox* List1 = nullptr;
    TVComboBox* Combo1 = nullptr;
    TPanel* Panel1 = nullptr;
    TVEdit* Edit1 = nullptr;
    TVMemoText* Memo1 = nullptr;
    TTIPropertyGrid* Grid1 = nullptr;

    // Entries are appended in call order and never cleared here, so a test sees every call made
    // since the form was built.
    QStringList Calls;

    // The entry pairs the handler with the sender's objectName: a sender named Button1 gives "Ping
    // Button1".
    Q_INVOKABLE void Ping(TObject* Sender) { Calls << QStringLiteral("Ping %1").arg(Sender->objectName()); }
    Q_INVOKABLE void Pong(TObject* Sender) { Calls << QStringLiteral("Pong %1").arg(Sender->objectName()); }
    // Only the number is recorded, so 42 gives "42", which no named handler's entry can match.
    Q_INVOKABLE void TakesInt(int value) { Calls << QString::number(value); }
};
