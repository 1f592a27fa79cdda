/*
 * Each case in kCases builds one control on a form, puts a handler that deletes it on one event,
 * drives input through TUser and expects a QPointer to the control to end up null. FreeingHandler
 * makes a handler value of whatever meta type the event has, and SetFreeingHandler writes that
 * value through the Qt property or through the setter in kCodeEvents. TUser keeps a QPointer, so
 * once the handler has run, every later step of an action is skipped rather than sent to a freed
 * widget. The test creates, places, sets the handler, shows and activates the window, acts, then
 * flushes queued events and deferred deletions.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

#include "TForm.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vedit.h"
#include "vlistbox.h"
#include "vmemoscrollbarunit.h"
#include "vmemotextunit.h"
#include "vtree.h"

// An event's handler may free the very control that fired it (a choice that
// closes the panel the control lies on). Each case sets such a handler on one
// event, published or assigned in code, makes the user do what fires it, and
// checks that the control is gone; the sanitizer build reports any touch of
// the control after that.

namespace {

// A handler for an event of `type` that frees `control`.
QVariant FreeingHandler(QMetaType type, const QPointer<QWidget>& control)
{
    // The lambda captures the QPointer by value, and data() is null once the widget is gone, so a
    // second firing deletes a null pointer, which does nothing.
    const auto free = [control] { delete control.data(); };
    // The handler kind is chosen by the event's meta type, and each branch wraps the same deletion
    // in a callable of that event's signature, ignoring every argument.
    if (type == QMetaType::fromType<TNotifyEvent>())
        return QVariant::fromValue(TNotifyEvent([free](TObject*) { free(); }));
    if (type == QMetaType::fromType<TMouseEvent>())
        return QVariant::fromValue(TMouseEvent([free](TObject*, TMouseButton, TShiftState, int, int) { free(); }));
    if (type == QMetaType::fromType<TMouseMoveEvent>())
        return QVariant::fromValue(TMouseMoveEvent([free](TObject*, TShiftState, int, int) { free(); }));
    if (type == QMetaType::fromType<TKeyEvent>())
        return QVariant::fromValue(TKeyEvent([free](TObject*, std::uint16_t&, TShiftState) { free(); }));
    // An event type with no branch here marks the test failed without stopping it and hands back
    // an empty QVariant.
    ADD_FAILURE() << "no freeing handler for " << type.name();
    return {};
}

// The class library's events that a control fires without publishing them,
// for code to assign.
struct TCodeEvent {
    // Compared by content with the event name a case gives.
    const char* Name;
    // Picks which kind of handler FreeingHandler builds.
    QMetaType Type;
    // Pulls the typed handler out of the QVariant and passes it to the control's own setter.
    void (*Assign)(TWinControl& control, const QVariant& handler);
};

// Consulted only for names the control's meta-object has no property for.
const TCodeEvent kCodeEvents[] = {
    {"OnKeyDown", QMetaType::fromType<TKeyEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnKeyDown(h.value<TKeyEvent>()); }},
    {"OnExit", QMetaType::fromType<TNotifyEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnExit(h.value<TNotifyEvent>()); }},
    {"OnMouseDown", QMetaType::fromType<TMouseEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnMouseDown(h.value<TMouseEvent>()); }},
    {"OnMouseUp", QMetaType::fromType<TMouseEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnMouseUp(h.value<TMouseEvent>()); }},
    {"OnMouseMove", QMetaType::fromType<TMouseMoveEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnMouseMove(h.value<TMouseMoveEvent>()); }},
    {"OnMouseEnter", QMetaType::fromType<TNotifyEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnMouseEnter(h.value<TNotifyEvent>()); }},
    {"OnMouseLeave", QMetaType::fromType<TNotifyEvent>(),
        [](TWinControl& c, const QVariant& h) { c.SetOnMouseLeave(h.value<TNotifyEvent>()); }},
};

// Sets a handler that frees `control` on its event `name`: through the
// property where the class publishes the event, else as code assigns it.
void SetFreeingHandler(TWinControl& control, const char* name)
{
    // indexOfProperty gives -1 when the class publishes no property of that name, which sends the
    // lookup on to the code-assigned events.
    const int index = control.metaObject()->indexOfProperty(name);
    if (index >= 0) {
        const QMetaProperty event = control.metaObject()->property(index);
        // An ASSERT here only returns from this function, so the test body checks HasFatalFailure
        // right after the call.
        ASSERT_TRUE(event.write(&control, FreeingHandler(event.metaType(), &control))) << name;
        return;
    }
    for (const TCodeEvent& codeEvent : kCodeEvents)
        if (QByteArrayView(codeEvent.Name) == name) {
            codeEvent.Assign(control, FreeingHandler(codeEvent.Type, &control));
            return;
        }
    // A fatal failure, which the caller sees through HasFatalFailure and which stops the case
    // before any input.
    FAIL() << "no event " << name;
}

// What a user does, delivered through Qt to the control for as long as it
// exists.
class TUser {
public:
    // FControl becomes null when the control is deleted. FElsewhere is used unchecked, so
    // FocusElsewhere needs a non-null widget.
    TUser(QWidget* control, QWidget* elsewhere) : FControl(control), FElsewhere(elsewhere) {}

    QWidget* Control() const { return FControl; }

    void Move(QPoint at) { Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // During a press the pressed button is also the one held.
        Mouse(QEvent::MouseButtonPress, at, button, button);
    }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        // After a release the button is no longer held, so held is NoButton.
        Mouse(QEvent::MouseButtonRelease, at, button, Qt::NoButton);
    }
    // Each step goes through Mouse, which skips sending once FControl is null, so a handler that
    // fires on the press leaves the release unsent.
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        Move(at);
        Press(at, button);
        Release(at, button);
    }
    // The second press of a double click.
    void DoublePress(QPoint at) { Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton); }
    // This ends with the button still held: a move to `to` with LeftButton in held and no button
    // changing, and no release.
    void Drag(QPoint from, QPoint to)
    {
        Move(from);
        Press(from);
        Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    }
    void Enter()
    {
        if (FControl) {
            // The local, window and global positions all name the point (5, 5) inside the control.
            QEnterEvent event({5, 5}, {5, 5}, FControl->mapToGlobal(QPoint(5, 5)));
            QCoreApplication::sendEvent(FControl, &event);
        }
    }
    void Leave()
    {
        if (FControl) {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(FControl, &event);
        }
    }
    // Qt counts wheel angle in eighths of a degree, so -120 is one notch toward the user. The
    // pixel delta stays empty.
    void Wheel(int delta)
    {
        if (FControl) {
            QWheelEvent event({5, 5}, FControl->mapToGlobal(QPoint(5, 5)), {}, {0, delta}, Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(FControl, &event);
        }
    }
    void Key(Qt::Key key, const QString& text = {})
    {
        // The release is skipped when the press has already freed the control.
        KeyEvent(QEvent::KeyPress, key, text);
        KeyEvent(QEvent::KeyRelease, key, text);
    }
    void Focus()
    {
        if (FControl)
            FControl->setFocus(Qt::OtherFocusReason);
    }
    void FocusElsewhere() { FElsewhere->setFocus(Qt::OtherFocusReason); }

private:
    // sendEvent delivers at once, so the handler may delete the control before this returns. The
    // event itself lives on this stack frame and is not touched by that deletion.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        if (!FControl)
            return;
        QMouseEvent event(type, at, FControl->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(FControl, &event);
    }
    void KeyEvent(QEvent::Type type, Qt::Key key, const QString& text)
    {
        if (!FControl)
            return;
        QKeyEvent event(type, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(FControl, &event);
    }

    QPointer<QWidget> FControl;
    QWidget* FElsewhere;
};

// Three entries, shared by the list box and the combo box.
TStringList Items()
{
    TStringList items;
    for (const char* item : {"one", "two", "three"})
        items.Add(item);
    return items;
}

TWinControl* Button(TForm& window)
{
    return new TVButton(&window);
}

TWinControl* Edit(TForm& window)
{
    auto* edit = new TVEdit(&window);
    edit->SetText(QStringLiteral("text"));
    return edit;
}

TWinControl* ListBox(TForm& window)
{
    auto* list = new TVListBox(&window);
    list->SetParent(&window);
    list->SetItems(Items());
    // The first entry is made current before any input reaches the list.
    list->SetItemIndex(0);
    return list;
}

TWinControl* ComboBox(TForm& window)
{
    auto* combo = new TVComboBox(&window);
    combo->SetItems(Items());
    combo->SetItemIndex(0);
    return combo;
}

TWinControl* Tree(TForm& window)
{
    auto* tree = new TVTree(&window);
    // Two top-level nodes: a leaf, then a branch whose child is added under the node AddNode
    // returned.
    tree->AddNode(nullptr, "leaf");
    tree->AddNode(tree->AddNode(nullptr, "branch"), "child");
    tree->Refresh();
    return tree;
}

TWinControl* Memo(TForm& window)
{
    auto* memo = new TVMemoText(&window);
    memo->SetParent(&window);
    return memo;
}

TWinControl* ScrollBar(TForm& window)
{
    auto* bar = new TVMemoScrollBar(&window);
    bar->SetParent(&window);
    return bar;
}

// A point on the first row of a list box or tree, away from its strip.
constexpr QPoint kFirstRow(20, 3);

// A throwaway TUser opens the drop-down with a click. The chooser then acts on the drop-down list
// widget, while the handler sits on the combo box itself.
void OpenedListChoice(TUser& user, const std::function<void(TUser&)>& choose)
{
    // Elsewhere is null here, so neither this TUser nor the list's may call FocusElsewhere.
    TUser(user.Control(), nullptr).Click({20, 10});
    // This cast is only valid for cases whose Create is ComboBox.
    auto* combo = static_cast<TVComboBox*>(user.Control());
    ASSERT_TRUE(combo->DropDownList() && combo->DropDownList()->isVisible());
    TUser list(combo->DropDownList(), nullptr);
    choose(list);
}

// One test instance: Name becomes the test's name, Create builds and fills the control on the
// form, Event is looked up exactly as spelled, and Act is the input that should fire it.
struct TDestroyingCase {
    const char* Name;
    TWinControl* (*Create)(TForm& window);
    const char* Event;
    std::function<void(TUser&)> Act;
};

// gtest prints a parameter through this in its messages instead of dumping the struct's bytes.
void PrintTo(const TDestroyingCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Names must be unique and usable as test names, since the instantiation takes them unchanged.
// Event names are matched case-sensitively, so "Onselect" and "OnSelect" stay as each class spells
// them.
const TDestroyingCase kCases[] = {
    {"ButtonMouseDown", Button, "OnMouseDown", [](TUser& u) { u.Press({10, 10}); }},
    {"ButtonMouseUp", Button, "OnMouseUp", [](TUser& u) { u.Click({10, 10}); }},
    {"ButtonMouseEnter", Button, "OnMouseEnter", [](TUser& u) { u.Enter(); }},
    {"ButtonMouseLeave", Button, "OnMouseLeave", [](TUser& u) { u.Leave(); }},
    {"ButtonKeyDown", Button, "OnKeyDown", [](TUser& u) { u.Key(Qt::Key_A, "a"); }},
    {"ButtonExit", Button, "OnExit", [](TUser& u) {
         // Focus has to sit on the button first, or moving it elsewhere makes the button lose
         // nothing.
         u.Focus();
         u.FocusElsewhere();
     }},
    {"EditMouseDownOfADoubleClick", Edit, "OnMouseDown", [](TUser& u) { u.DoublePress({10, 10}); }},
    {"EditMouseUp", Edit, "OnMouseUp", [](TUser& u) { u.Click({10, 10}); }},
    {"EditMouseEnter", Edit, "OnMouseEnterProc", [](TUser& u) { u.Enter(); }},
    {"EditMouseLeave", Edit, "OnMouseLeaveProc", [](TUser& u) { u.Leave(); }},
    {"EditTextChangeOnEnter", Edit, "OnTextChangeProc", [](TUser& u) { u.Key(Qt::Key_Return, "\r"); }},
    {"EditCurrTextChangeOnKeyUp", Edit, "OnCurrTextChangeProc", [](TUser& u) { u.Key(Qt::Key_A, "a"); }},
    {"ListBoxSelectByEnter", ListBox, "Onselect", [](TUser& u) { u.Key(Qt::Key_Return, "\r"); }},
    {"ListBoxSelectByClick", ListBox, "Onselect", [](TUser& u) { u.Click(kFirstRow); }},
    {"ListBoxHideByEscape", ListBox, "OnHide", [](TUser& u) { u.Key(Qt::Key_Escape, "\x1b"); }},
    {"ListBoxKeyDown", ListBox, "OnKeyDown", [](TUser& u) { u.Key(Qt::Key_Down); }},
    {"ListBoxMouseMove", ListBox, "OnMouseMove", [](TUser& u) { u.Move(kFirstRow); }},
    {"ListBoxMouseUp", ListBox, "OnMouseUp", [](TUser& u) { u.Click(kFirstRow); }},
    {"ListBoxMouseLeave", ListBox, "OnMouseLeave", [](TUser& u) { u.Leave(); }},
    {"ComboBoxSelectByEnter", ComboBox, "Onselect",
        [](TUser& u) { OpenedListChoice(u, [](TUser& list) { list.Key(Qt::Key_Return, "\r"); }); }},
    {"ComboBoxSelectByClick", ComboBox, "Onselect",
        [](TUser& u) { OpenedListChoice(u, [](TUser& list) { list.Click(kFirstRow); }); }},
    {"TreeSelectByClick", Tree, "OnSelect", [](TUser& u) { u.Click(kFirstRow); }},
    {"TreeSelectByKey", Tree, "OnSelect", [](TUser& u) { u.Key(Qt::Key_Down); }},
    {"TreeSelectByWheel", Tree, "OnSelect", [](TUser& u) {
         // Two notches down, each sent only while the tree still exists.
         u.Wheel(-120);
         u.Wheel(-120);
     }},
    {"TreeSelectFromCode", Tree, "OnSelect", [](TUser& u) {
         // Selection made from code with no user input, on the node TreeArr lists first.
         auto* tree = static_cast<TVTree*>(u.Control());
         tree->SetSelectedNode(tree->TreeArr().front());
     }},
    {"TreeClickByEnter", Tree, "OnClick", [](TUser& u) { u.Key(Qt::Key_Return, "\r"); }},
    {"TreeClickOnTheSelectedLeaf", Tree, "OnClick", [](TUser& u) {
         auto* tree = static_cast<TVTree*>(u.Control());
         // The same node is selected before the click, so the click lands on an already selected
         // row.
         tree->SetSelectedNode(tree->TreeArr().front());
         u.Click(kFirstRow);
     }},
    {"TreeRightClick", Tree, "OnRightClick", [](TUser& u) { u.Click(kFirstRow, Qt::RightButton); }},
    {"TreeKeyDown", Tree, "OnKeyDown", [](TUser& u) { u.Key(Qt::Key_Down); }},
    {"TreeMouseMove", Tree, "OnMouseMove", [](TUser& u) { u.Move(kFirstRow); }},
    {"TreeMouseLeave", Tree, "OnMouseLeave", [](TUser& u) { u.Leave(); }},
    {"MemoMouseMove", Memo, "OnMouseMove", [](TUser& u) { u.Move({10, 10}); }},
    {"ScrollBarMouseEnter", ScrollBar, "OnMouseEnter", [](TUser& u) { u.Enter(); }},
    {"ScrollBarMouseLeave", ScrollBar, "OnMouseLeave", [](TUser& u) { u.Leave(); }},
};

class HandlerDestroyingItsControl : public testing::TestWithParam<TDestroyingCase> {};

TEST_P(HandlerDestroyingItsControl, LeavesItUntouched)
{
    const TDestroyingCase& destroying = GetParam();
    // The form lives on the stack and deletes its remaining children when the test ends, whether
    // or not the handler has already freed the control.
    TForm window(nullptr);
    window.resize(500, 400);
    // A second focusable widget below the control's area, used as the focus target for
    // FocusElsewhere.
    QLineEdit elsewhere(&window);
    elsewhere.setGeometry(0, 360, 100, 30);
    TWinControl* created = destroying.Create(window);
    QPointer<QWidget> control = created;
    // A 300 by 200 area at (10, 10), so (10, 10), (20, 10) and kFirstRow all fall inside the
    // control.
    control->setGeometry(10, 10, 300, 200);
    SetFreeingHandler(*created, destroying.Event);
    // Stops here when SetFreeingHandler failed fatally, before any input is sent.
    ASSERT_FALSE(testing::Test::HasFatalFailure());

    window.show();
    // The window is made active so that setFocus and key input reach the control and the line
    // edit.
    QApplication::setActiveWindow(&window);
    // Lets the show and layout events run before any input arrives.
    QApplication::processEvents();
    TUser user(control, &elsewhere);
    destroying.Act(user);
    // Runs work queued during the act, so a handler reached through a posted event also fires
    // before the check.
    QApplication::processEvents();

    EXPECT_TRUE(control.isNull()) << "the handler did not run";
    // processEvents does not run deleteLater deletions outside an event loop, so sendPostedEvents
    // flushes them while the window still exists.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The fourth argument names each instance after its case's Name.
INSTANTIATE_TEST_SUITE_P(Controls, HandlerDestroyingItsControl, testing::ValuesIn(kCases),
    [](const testing::TestParamInfo<TDestroyingCase>& info) { return std::string(info.param.Name); });

} // namespace
