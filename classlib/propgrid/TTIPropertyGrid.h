#pragma once

#include <QPointer>
#include <QTimer>

#include "TFont.h"
#include "TPropertyKinds.h"
#include "TWinControl.h"

class QAction;
class QLabel;
class QTreeView;
class TPropertyDelegate;
class TPropertyDialogs;
class TPropertyFindLine;
class TPropertyGridModel;
class TPropertyTreeView;

// A run-time property grid: the published properties of the component named
// by TIObject, in two columns, name and value, each value edited in the way
// its kind is (see TPropertyDelegate) and written through the published
// property, so the property's setter runs as for a write from code. A value
// the property refuses, or a setter that throws, changes nothing, and the
// grid says below the rows what the property takes, until the next edit
// begins or another row is chosen.
//
// The values stay current: whatever the component does that may change them
// (it repaints, moves, is resized or shown, gains or loses the focus) has the
// grid read them again shortly after, once for a burst of such events, so a
// control that is typed into pays for no more than a timer check per key,
// and the readings take no more than a tenth of the time.
//
// A line above the rows finds a property by its name as it is typed (Ctrl+F
// goes there); Delete or the rows' context menu sets a value back to the
// default its class states.
//
// Names are shown in NameFont, values in ValueFont, and values equal to the
// default their class states in DefaultValueFont.
class TTIPropertyGrid : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(TComponent* TIObject READ TIObject WRITE SetTIObject)
    Q_PROPERTY(PropGridTypes::TPropertyKinds Filter READ Filter WRITE SetFilter)
    Q_CLASSINFO("Default Filter",
        "[pkInteger, pkBoolean, pkEnumeration, pkSet, pkColour, pkString, pkFont, pkStringList, pkPicture, pkImage, "
        "pkComponent, pkEvent, pkObject, pkUnsupported]")
    Q_PROPERTY(bool CheckboxForBoolean READ CheckboxForBoolean WRITE SetCheckboxForBoolean)
    Q_CLASSINFO("Default CheckboxForBoolean", "False")
    Q_PROPERTY(int Indent READ Indent WRITE SetIndent)
    Q_CLASSINFO("Default Indent", "16")
    Q_PROPERTY(TFont* NameFont READ NameFont WRITE SetNameFont)
    Q_PROPERTY(TFont* ValueFont READ ValueFont WRITE SetValueFont)
    Q_PROPERTY(TFont* DefaultValueFont READ DefaultValueFont WRITE SetDefaultValueFont)

public:
    // How long after the component's first event the grid reads it again,
    // at least.
    static constexpr int RefreshDelayMs = 100;

    explicit TTIPropertyGrid(TComponent* owner);
    ~TTIPropertyGrid() override;

    // The component shown; nullptr once it is destroyed.
    TComponent* TIObject() const { return FTIObject; }
    void SetTIObject(TComponent* value);
    // The kinds of property listed; every kind, events too, unless set.
    TPropertyKinds Filter() const { return FFilter; }
    void SetFilter(TPropertyKinds value);
    bool CheckboxForBoolean() const;
    void SetCheckboxForBoolean(bool value);
    int Indent() const;
    void SetIndent(int value);
    TFont* NameFont() const { return FNameFont; }
    void SetNameFont(TFont* value);
    TFont* ValueFont() const { return FValueFont; }
    void SetValueFont(TFont* value);
    TFont* DefaultValueFont() const { return FDefaultValueFont; }
    void SetDefaultValueFont(TFont* value);

    // Reads every value again now.
    void RefreshValues();
    // The message of the last refused value; empty once a value is taken,
    // another edit begins or another row is chosen.
    QString Message() const;

    // The grid's parts: its rows as shown, as read, and its dialogs.
    QTreeView* View() const;
    TPropertyGridModel* Model() const { return FModel; }
    TPropertyDialogs* Dialogs() const { return FDialogs; }
    TPropertyFindLine* FindLine() const { return FFindLine; }
    // Sets the current row's value back to its default, where it has one.
    void ResetCurrent();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void MouseEnter() override;

private:
    void Rebind();
    void NameView();
    void ComponentDestroyed();
    void ScheduleRefresh();
    void LookChanged();
    void ShowMessage(const QString& message);
    void ShowRowMenu(const QPoint& at);
    void RetranslateTexts();

    QPointer<TComponent> FTIObject;
    TPropertyKinds FFilter = AllPropertyKinds;
    TFont* FNameFont;
    TFont* FValueFont;
    TFont* FDefaultValueFont;
    TPropertyTreeView* FView;
    TPropertyGridModel* FModel;
    TPropertyDelegate* FDelegate;
    TPropertyDialogs* FDialogs;
    QLabel* FMessage;
    TPropertyFindLine* FFindLine;
    QAction* FResetAction;
    QTimer FRefreshTimer;
};
