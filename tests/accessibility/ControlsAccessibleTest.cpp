#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "AccessibleEvents.h"
#include "PrintQString.h"
#include "TLabel.h"
#include "TStringList.h"
#include "TVTreeItemAccessible.h"
#include "vbutton.h"
#include "vcombobox.h"
#include "vlistbox.h"
#include "vmemoscrollbarunit.h"
#include "vtree.h"

// Roles, names, states and children of the controls that are not text, and
// the events their keys send.

namespace {

TStringList Numbered(int count)
{
    TStringList items;
    for (int item = 0; item < count; ++item)
        items.Add("item " + std::to_string(item));
    return items;
}

} // namespace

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

TEST(ListBoxAccessible, ItemsAreChildrenMadeWhenAskedFor)
{
    QWidget window;
    TVListBox list(&window);
    list.SetItems(Numbered(1000000));
    list.SetItemIndex(2);
    window.show();
    QApplication::setActiveWindow(&window);
    list.SetFocus();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list);
    EXPECT_EQ(accessible->role(), QAccessible::List);
    EXPECT_EQ(accessible->childCount(), 1000000);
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
    list.SetItemIndex(3);
    EXPECT_TRUE(events.Events().empty());

    // Fewer items leave the items past them invalid.
    list.SetItems(Numbered(3));
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(accessible->childCount(), 3);
}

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

    accessible->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    ASSERT_NE(combo.DropDownList(), nullptr);
    ASSERT_EQ(accessible->childCount(), 1);
    QAccessibleInterface* list = accessible->child(0);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->parent(), accessible);
    EXPECT_EQ(list->childCount(), 4);
    EXPECT_TRUE(accessible->state().expanded);
}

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
    EXPECT_EQ(events.Of(QAccessible::ObjectReorder).size(), 1u);

    QTest::keyClick(&tree, Qt::Key_Down);
    auto* row = dynamic_cast<TVTreeItemAccessible*>(accessible->child(1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("child"));
    EXPECT_EQ(row->Level(), 1);
    EXPECT_TRUE(row->state().selected);
    EXPECT_TRUE(row->state().focused);
    EXPECT_EQ(accessible->indexOfChild(row), 1);

    events.Clear();
    QTest::keyClick(&tree, Qt::Key_Escape);
    QTest::keyClick(&tree, Qt::Key_Escape);
    EXPECT_EQ(events.Of(QAccessible::StateChanged).size(), 0u);
}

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
    QApplication::processEvents();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&strip);
    EXPECT_EQ(accessible->role(), QAccessible::ScrollBar);
    QAccessibleValueInterface* value = accessible->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 50);

    AccessibleEvents events;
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
    list.SetFocus();
    AccessibleEvents events;
    tree.SetFocus();
    const auto focus = events.Of(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().Object, &tree);
}
