/*
 * Checks, through QAccessible, the roles, names, states and children that the button, label, list
 * box, combo box, tree and memo scroll strip report, and the events that keys or code make them
 * send. Each test builds its controls, usually inside a shown and active window so that focus and
 * key clicks reach them, and then asks QAccessible for the control's interface. An
 * AccessibleEvents recorder is created only after that setup, so it holds just the events of the
 * steps under test. Of then filters those events by type, and the test compares each one's object,
 * child and value with what it expects.
 */
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "AccessibleEvents.h"
#include "PrintQString.h"
#include "TLabel.h"
#include "TStringList.h"
#include "TVTreeItemAccessible.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vlistbox.h"
#include "vmemotextunit.h"
#include "vmemoscrollbarunit.h"
#include "vtree.h"

// Roles, names, states and children of the controls that are not text, and
// the events their keys send.

namespace {

// Item n is named "item n". For example, Numbered(4) gives "item 0" to "item 3", so a test can
// name the item it expects from its index alone.
TStringList Numbered(int count)
{
    TStringList items;
    for (int item = 0; item < count; ++item)
        items.Add("item " + std::to_string(item));
    return items;
}

} // namespace

// The press action must reach the click handler exactly once. The lambda counts the clicks through
// a reference to the local counter.
TEST(ButtonAccessible, IsANamedPushButtonThatPresses)
{
    TVButton button(nullptr);
    button.SetCaption(QStringLiteral("Go"));
    int clicks = 0;
    button.SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Go"));
    ASSERT_NE(accessible->actionInterface(), nullptr);
    EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST(LabelAccessible, IsStaticTextNamedByItsCaption)
{
    TLabel label(nullptr);
    label.SetCaption(QStringLiteral("Лейбл"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&label);
    EXPECT_EQ(accessible->role(), QAccessible::StaticText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Лейбл"));
}

// With a million items the list must report its child count without building them all. The test
// also expects a repeated child(999999) to return the same interface.
TEST(ListBoxAccessible, ItemsAreChildrenMadeWhenAskedFor)
{
    QWidget window;
    TVListBox list(&window);
    list.SetItems(Numbered(1000000));
    list.SetItemIndex(2);
    window.show();
    // The window must be shown and active before SetFocus, so that the list can take the focus and
    // the key clicks and focused state checked below apply.
    QApplication::setActiveWindow(&window);
    list.SetFocus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    EXPECT_EQ(accessible->childCount(), 1000000);
    // Index 999999 lies far below the rows a shown list can fit, hence the offscreen state. Index
    // 1000000 is one past the end, so the test expects null.
    QAccessibleInterface* last = accessible->child(999999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->role(), QAccessible::ListItem);
    EXPECT_EQ(last->text(QAccessible::Name), QStringLiteral("item 999999"));
    EXPECT_FALSE(last->state().selected);
    EXPECT_TRUE(last->state().offscreen);
    EXPECT_EQ(accessible->child(999999), last);
    EXPECT_EQ(accessible->indexOfChild(last), 999999);
    EXPECT_EQ(last->parent(), accessible);
    EXPECT_TRUE(accessible->child(2)->state().selected);
    EXPECT_EQ(accessible->child(1000000), nullptr);

    // The recorder starts after SetItemIndex(2) and SetFocus, so those steps add nothing. Down
    // then moves from item 2 to item 3, so the one Selection event and the one Focus event must
    // both name child 3.
    AccessibleEvents events;
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_TRUE(accessible->child(3)->state().selected);
    EXPECT_TRUE(accessible->child(3)->state().focused);
    EXPECT_FALSE(accessible->child(2)->state().selected);
    for (const QAccessible::Event type : {QAccessible::Selection, QAccessible::Focus}) {
        const auto sent = events.Of(type);
        ASSERT_EQ(sent.size(), 1u) << type;
        EXPECT_EQ(sent[0].Object, &list);
        EXPECT_EQ(sent[0].Child, 3);
    }
    // A key that moves nothing announces nothing.
    events.Clear();
    // Item 3 is already the current item after Down, so setting it again must send nothing.
    list.SetItemIndex(3);
    EXPECT_TRUE(events.Events().empty());

    // Fewer items leave the items past them invalid.
    list.SetItems(Numbered(3));
    // The interface kept for item 999999 must still answer isValid once its item is gone.
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(accessible->childCount(), 3);
}

// With no item chosen the name reads "---". Once an item is chosen, the Value text follows it,
// e.g. index 1 reads "item 1". A closed combo box has no children.
TEST(ComboBoxAccessible, ShowsItsTextAndItsOpenList)
{
    QWidget window;
    TVComboBox combo(&window);
    combo.SetItems(Numbered(4));
    window.show();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&combo);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("---"));
    combo.SetItemIndex(1);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("item 1"));
    EXPECT_EQ(accessible->childCount(), 0);
    EXPECT_TRUE(accessible->state().collapsed);

    // Opening the list through the accessible action must make the drop-down list its only child,
    // a List holding the combo box's 4 items.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_NE(combo.DropDownList(), nullptr);
    ASSERT_EQ(accessible->childCount(), 1);
    QAccessibleInterface* list = accessible->child(0);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->parent(), accessible);
    EXPECT_EQ(list->childCount(), 4);
    EXPECT_TRUE(accessible->state().expanded);
}

// Only visible nodes are rows. With root collapsed, "child" and "grandchild" are hidden, so the
// rows are root and second. After Enter expands root there are 3 rows (root, child, second),
// because grandchild stays under the collapsed child.
TEST(TreeAccessible, VisibleNodesAreRowsWithLevelExpansionAndSelection)
{
    QWidget window;
    TVTree tree(&window);
    TVTreeNode* root = tree.AddNode(nullptr, "root");
    TVTreeNode* child = tree.AddNode(root, "child");
    tree.AddNode(child, "grandchild");
    tree.AddNode(nullptr, "second");
    tree.Refresh();
    window.show();
    QApplication::setActiveWindow(&window);
    tree.SetFocus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&tree);
    EXPECT_EQ(accessible->role(), QAccessible::Tree);
    ASSERT_EQ(accessible->childCount(), 2);
    QAccessibleInterface* first = accessible->child(0);
    EXPECT_EQ(first->role(), QAccessible::TreeItem);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("root"));
    EXPECT_TRUE(first->state().expandable);
    EXPECT_TRUE(first->state().collapsed);
    EXPECT_FALSE(accessible->child(1)->state().expandable);

    AccessibleEvents events;
    // The first key selects the first row; Enter expands it.
    QTest::keyClick(&tree, Qt::Key_Up);
    EXPECT_TRUE(first->state().selected);
    ASSERT_EQ(events.Of(QAccessible::Selection).size(), 1u);
    EXPECT_EQ(events.Of(QAccessible::Selection)[0].Child, 0);
    events.Clear();
    QTest::keyClick(&tree, Qt::Key_Return);
    EXPECT_TRUE(first->state().expanded);
    ASSERT_EQ(accessible->childCount(), 3);
    const auto changes = events.Of(QAccessible::StateChanged);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_TRUE(changes[0].Changed.expanded);
    // The rows below it came: the tree's rows are read again, not announced
    // one by one.
    const auto resets = events.Of(QAccessible::TableModelChanged);
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].ModelChange, QAccessibleTableModelChangeEvent::ModelReset);
    EXPECT_TRUE(events.Of(QAccessible::ObjectReorder).empty());

    QTest::keyClick(&tree, Qt::Key_Down);
    // Level is read through dynamic_cast because QAccessibleInterface has no such member. "child"
    // sits one below a top-level node, so its level is 1.
    auto* row = dynamic_cast<TVTreeItemAccessible*>(accessible->child(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("child"));
    EXPECT_EQ(row->Level(), 1);
    EXPECT_TRUE(row->state().selected);
    EXPECT_TRUE(row->state().focused);
    EXPECT_EQ(accessible->indexOfChild(row), 1);

    events.Clear();
    // The test expects neither Escape to change any row's expanded or collapsed state.
    QTest::keyClick(&tree, Qt::Key_Escape);
    QTest::keyClick(&tree, Qt::Key_Escape);
    EXPECT_EQ(events.Of(QAccessible::StateChanged).size(), 0u);
}

// The strip's value counts the memo's first shown line from 1, so 50 lines give a range of 1 to 50
// and the value starts at 1.
TEST(ScrollStripAccessible, IsAScrollBarWhoseValueIsTheMemosFirstLine)
{
    QWidget window;
    TVMemoText memo(&window);
    memo.SetParent(&window);
    memo.FText->AddContext();
    for (int line = 0; line < 50; ++line)
        memo.FText->Add(0, "line");
    TVMemoScrollBar strip(&window);
    strip.SetParent(&window);
    strip.SetVMemoText(&memo);
    window.show();
    // This lets the pending show and layout events run before the strip's values are read.
    QApplication::processEvents();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&strip);
    EXPECT_EQ(accessible->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 50);

    AccessibleEvents events;
    // A wheel delta of -120 is one notch toward the end of the text. It must move the memo's first
    // line past 1 and send exactly one ValueChanged.
    QWheelEvent wheel(QPointF(5, 5), strip.mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&strip, &wheel);
    const int scrolled = memo.FText->VCursor.WY;
    ASSERT_GT(scrolled, 1);
    EXPECT_EQ(value->currentValue().toInt(), scrolled);
    ASSERT_EQ(events.Of(QAccessible::ValueChanged).size(), 1u);

    value->setCurrentValue(7);
    EXPECT_EQ(memo.FText->VCursor.WY, 7);
    value->setCurrentValue(1000);
    EXPECT_EQ(memo.FText->VCursor.WY, 50);
}

TEST(FocusAccessible, MovingTheFocusAnnouncesTheControl)
{
    QWidget window;
    TVListBox list(&window);
    TVTree tree(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The list takes the focus before the recorder exists, so only the move to the tree is
    // recorded. The last Focus event is checked because others may come before it.
    list.SetFocus();
    AccessibleEvents events;
    tree.SetFocus();
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().Object, &tree);
}

// A change a screen reader cannot see otherwise, made from code or by keys,
// is announced once, by the control whose reading it changes.
TEST(ChangeAccessible, EachChangeIsAnnouncedByTheControlItChanges)
{
    // The cases share these controls and run in order, each starting from what the one before it
    // left. The second case sets index 2 again and so changes nothing. The third replaces the
    // items while index 2 is chosen, so the value becomes "c". The fourth's Up key then moves from
    // "c" to "b".
    QWidget window;
    TVComboBox combo(&window);
    combo.SetItems(Numbered(4));
    TVListBox list(&window);
    list.SetItems(Numbered(3));
    TVTree tree(&window);
    tree.AddNode(nullptr, "root");
    tree.Refresh();
    TVMemoText memo(&window);
    memo.SetParent(&window);
    // Lines of 200 characters in a memo 300 pixels wide make End scroll the view sideways. 100
    // lines make PageDown scroll it down.
    memo.SetBounds(0, 200, 300, 200);
    memo.FText->AddContext();
    for (int line = 0; line < 100; ++line)
        memo.FText->Add(0, std::string(200, 'x'));
    TVMemoScrollBar lines(&window);
    lines.SetParent(&window);
    lines.SetVMemoText(&memo);
    TVMemoScrollBar columns(&window);
    columns.SetParent(&window);
    // The property is set before SetVMemoText so that this strip follows the view's column, WX,
    // rather than its line.
    columns.setProperty("ScrollType", QVariant::fromValue(scrHoriz));
    columns.SetVMemoText(&memo);
    window.resize(800, 600);
    window.show();
    QApplication::setActiveWindow(&window);
    // Key scrolling and the strips' values need the memo's real, exposed size.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    memo.SetFocus();
    const TVCursor& view = memo.FText->VCursor;

    // A null Object means the case expects no event of Type at all.
    struct TCase {
        const char* What;
        std::function<void()> Change;
        QAccessible::Event Type;
        // The control that announces it, and the value it gives; none when
        // nothing changed that it should announce.
        QObject* Object;
        // This runs only after Change, so the memo cases read the view as the key left it.
        std::function<QVariant()> Value;
    };
    const TCase cases[] = {
        {"combo box chosen from code", [&] { combo.SetItemIndex(2); }, QAccessible::ValueChanged, &combo,
            [] { return QVariant(QStringLiteral("item 2")); }},
        {"combo box set to what it shows", [&] { combo.SetItemIndex(2); }, QAccessible::ValueChanged, nullptr, {}},
        {"combo box's items replaced under its choice",
            [&] {
                TStringList other;
                for (const char* item : {"a", "b", "c"})
                    other.Add(item);
                combo.SetItems(other);
            },
            QAccessible::ValueChanged, &combo, [] { return QVariant(QStringLiteral("c")); }},
        {"combo box chosen from its list by keys",
            [&] {
                combo.PerformClick();
                QTest::keyClick(combo.DropDownList(), Qt::Key_Up);
                QTest::keyClick(combo.DropDownList(), Qt::Key_Return);
            },
            QAccessible::ValueChanged, &combo, [] { return QVariant(QStringLiteral("b")); }},
        {"list box's items replaced from code", [&] { list.SetItems(Numbered(5)); }, QAccessible::TableModelChanged,
            &list, {}},
        {"tree's nodes added from code",
            [&] {
                tree.AddNode(nullptr, "second");
                tree.Refresh();
            },
            QAccessible::TableModelChanged, &tree, {}},
        {"memo paged down by keys", [&] { QTest::keyClick(&memo, Qt::Key_PageDown); }, QAccessible::ValueChanged,
            &lines, [&] { return QVariant(view.WY); }},
        {"memo's view taken to the line's end by keys", [&] { QTest::keyClick(&memo, Qt::Key_End); },
            QAccessible::ValueChanged, &columns, [&] { return QVariant(view.WX); }},
        {"memo's cursor moved within the view", [&] { QTest::keyClick(&memo, Qt::Key_Left); },
            QAccessible::ValueChanged, nullptr, {}},
    };
    for (const TCase& c : cases) {
        // Each case gets its own recorder. It is created before Change and destroyed at the end of
        // the iteration, which restores the previous update handler, so no events carry over from
        // one case to the next.
        AccessibleEvents events;
        c.Change();
        const auto sent = events.Of(c.Type);
        if (!c.Object) {
            EXPECT_TRUE(sent.empty()) << c.What;
            continue;
        }
        // Reporting the count and moving on avoids reading sent[0] when there is no event, and
        // lets the remaining cases still run.
        if (sent.size() != 1u) {
            ADD_FAILURE() << c.What << ": " << sent.size() << " events";
            continue;
        }
        EXPECT_EQ(sent[0].Object, c.Object) << c.What;
        // A change of items carries no value, so its kind must be a full reset instead.
        if (c.Type == QAccessible::TableModelChanged)
            EXPECT_EQ(sent[0].ModelChange, QAccessibleTableModelChangeEvent::ModelReset) << c.What;
        else
            EXPECT_EQ(sent[0].Value, c.Value()) << c.What;
    }
    // The view did move where the strips said it did.
    EXPECT_GT(view.WY, 1);
    EXPECT_GT(view.WX, 1);
}
