/*
 * Checks the tree control's published surface: the values a new tree starts with, the reflective
 * property entries for SelectedNode and OnClick, that each setter repaints at once and only on a
 * real change, that OnSelect fires only for a new non-null node, and when AutoRefresh and Refresh
 * rebuild and repaint the rows. Each test builds the tree on the heap with a stack widget as its
 * Qt parent, so the parent's destruction at scope end disposes of it.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include <functional>

#include "TPublishedProperties.h"
#include "TestTree.h"
#include "TreeOutline.h"
#include "WidgetProbe.h"

namespace {

TEST(TreeProperties, ANewTreeHasItsDefaults)
{
    QWidget owner;
    // The test never deletes the tree: owner is its parent, which the next check confirms, and
    // takes it down when owner leaves scope.
    TVTree& tree = *new TVTree(&owner);
    EXPECT_EQ(tree.Parent(), &owner);
    EXPECT_EQ(tree.Width(), 200);
    EXPECT_EQ(tree.Height(), 120);
    EXPECT_EQ(tree.BevelOuter(), bvSpace);
    EXPECT_EQ(tree.Color(), clDefault);
    EXPECT_EQ(tree.Canvas().Font().Color(), clBlack);
    EXPECT_EQ(tree.BorderColor(), clBlack);
    EXPECT_EQ(tree.CursorColor(), clYellow);
    EXPECT_EQ(tree.ScrollColor(), clRed);
    EXPECT_EQ(tree.ScrollWidth(), 25);
    EXPECT_EQ(tree.SelectColor(), clGreen);
    EXPECT_EQ(tree.ImageList(), nullptr);
    EXPECT_EQ(tree.LineHeightCorrect(), 0);
    EXPECT_FALSE(tree.AutoRefresh());
    EXPECT_EQ(tree.LevelOffset(), 25);
    EXPECT_EQ(tree.XOffset(), 32);
    EXPECT_EQ(tree.ImgNegOffset(), 2);
    EXPECT_EQ(tree.SelectedNode(), nullptr);
    EXPECT_EQ(tree.AngleRoundX(), 20);
    EXPECT_TRUE(tree.AngleRoundLeftTop());
    EXPECT_TRUE(tree.TreeArr().empty());
    EXPECT_EQ(tree.Model().Count(), 0);
    EXPECT_EQ(tree.Model().FirstVisibleNode(), nullptr);
    EXPECT_FALSE(tree.OnSelect() || tree.OnClick() || tree.OnRightClick());
}

TEST(TreeProperties, TheSelectedNodeIsPublishedAsAReference)
{
    QWidget owner;
    TVTree& tree = *new TVTree(&owner);
    TVTreeNode* node = tree.AddNode(nullptr, "R");
    tree.Refresh();
    tree.SetSelectedNode(node);

    const TPublishedProperty* property = TPublishedProperties::Of(*tree.metaObject()).Find("SelectedNode");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->Kind, TPropertyKind::Object);
    EXPECT_EQ(property->Meta.metaType(), QMetaType::fromType<TVTreeNode*>());
    // The pointer type must also resolve by name, so a form description naming TVTreeNode* reaches
    // the same metatype that the property reports.
    EXPECT_EQ(QMetaType::fromName("TVTreeNode*"), QMetaType::fromType<TVTreeNode*>());
    EXPECT_EQ(property->Read(&tree).value<TVTreeNode*>(), node);
    // A null node is a valid value here: the write succeeds and clears the selection rather than
    // being rejected.
    EXPECT_TRUE(property->Write(&tree, QVariant::fromValue<TVTreeNode*>(nullptr)));
    EXPECT_EQ(tree.SelectedNode(), nullptr);
}

// The tree's own click event, not the one every control inherits, is what
// a form description binds.
TEST(TreeProperties, OnClickIsTheTreesOwn)
{
    QWidget owner;
    TTestTree& tree = *new TTestTree(&owner);
    const TPublishedProperty* property = TPublishedProperties::Of(*tree.metaObject()).Find("OnClick");
    ASSERT_NE(property, nullptr);
    int clicks = 0;
    // The handler goes in through the property table, not SetOnClick, so this checks that the
    // published OnClick is wired to the tree's own handler slot.
    property->Write(&tree, QVariant::fromValue(TNotifyEvent([&clicks](TObject*) { ++clicks; })));
    ASSERT_TRUE(bool(tree.OnClick()));
    tree.AddNode(nullptr, "leaf");
    tree.Refresh();
    std::uint16_t enter = 13;
    // With no selection the key acts on the first visible row; the single row is a leaf with
    // nothing to expand, so it reports exactly one click.
    tree.KeyDown(enter, {});
    EXPECT_EQ(clicks, 1);
}

TEST(TreeProperties, SettersPaintAtOnceAndOnlyOnAChange)
{
    QWidget window;
    TVTree& tree = *new TVTree(&window);
    TImageList images(&window);
    TVTreeNode* node = tree.AddNode(nullptr, "R");
    tree.Refresh();
    // Showing the window and draining events first lets the first paint happen before the counter
    // exists, so only paints caused by the setters are counted.
    window.show();
    QApplication::processEvents();
    PaintCounter paints(&tree);

    struct Case {
        const char* name;
        std::function<void()> set;
    } cases[] = {
        {"BorderColor", [&] { tree.SetBorderColor(clRed); }},
        {"CursorColor", [&] { tree.SetCursorColor(clRed); }},
        {"ScrollColor", [&] { tree.SetScrollColor(clBlue); }},
        {"ScrollWidth", [&] { tree.SetCcrollWidth(10); }},
        {"SelectColor", [&] { tree.SetSelectColor(clRed); }},
        {"ImageList", [&] { tree.SetImageList(&images); }},
        {"LineHeightCorrect", [&] { tree.SetLineHeightCorrect(4); }},
        {"LevelOffset", [&] { tree.SetLevelOffset(10); }},
        {"XOffset", [&] { tree.SetXOffset(40); }},
        {"ImgNegOffset", [&] { tree.SetImgNegOffset(6); }},
        {"SelectedNode", [&] { tree.SetSelectedNode(node); }},
    };
    for (const Case& c : cases) {
        const int before = paints.Count;
        c.set();
        // Exactly one more paint before the setter returns: the repaint is immediate, not queued
        // for the event loop.
        EXPECT_EQ(paints.Count, before + 1) << c.name << " paints before returning";
        // Flushes anything queued by the first call so the repeat below is measured on its own.
        QApplication::processEvents();
        const int after = paints.Count;
        c.set();
        QApplication::processEvents();
        // Setting the same value again must cause no paint, neither at once nor after the queue is
        // drained.
        EXPECT_EQ(paints.Count, after) << c.name << " set again";
    }
}

TEST(TreeProperties, SelectingReportsOnlyANewNode)
{
    QWidget owner;
    TVTree& tree = *new TVTree(&owner);
    // The indentation makes hidden a child of R; R starts collapsed, so hidden is not among the
    // visible rows, yet it can still be selected.
    auto nodes = AddOutline(tree, "R\n  hidden\nS");
    tree.Refresh();
    std::string events;
    tree.SetOnSelect(TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, &tree);
        events += TextOf(tree.SelectedNode()) + " ";
    }));
    tree.SetSelectedNode(nodes["S"]);
    tree.SetSelectedNode(nodes["S"]);
    tree.SetSelectedNode(nullptr);
    tree.SetSelectedNode(nodes["hidden"]);
    // Trace: S reports, S again is no change, null clears without a report, and hidden reports
    // although it is not visible, giving "S hidden ".
    EXPECT_EQ(events, "S hidden ");
    EXPECT_EQ(tree.SelectedNode(), nodes["hidden"]);
}

TEST(TreeProperties, TurningAutoRefreshOnRefreshesOnce)
{
    QWidget owner;
    TVTree& tree = *new TVTree(&owner);
    tree.AddNode(nullptr, "R1");
    tree.SetAutoRefresh(true);
    // Turning AutoRefresh on refreshes once, so R1, added while it was off, becomes visible.
    EXPECT_EQ(Texts(tree.Model().PaintArr()), "R1");
    tree.AddNode(nullptr, "R2");
    // Already on: this call is no change and does not refresh, so R2 stays out of the rows.
    tree.SetAutoRefresh(true);
    tree.SetAutoRefresh(false);
    EXPECT_EQ(Texts(tree.Model().PaintArr()), "R1") << "adding a node does not refresh either";
    tree.SetAutoRefresh(true);
    // Only the switch from off to on refreshes again, which finally brings in R2.
    EXPECT_EQ(Texts(tree.Model().PaintArr()), "R1 R2");
}

// The visible rows change at Refresh, so Refresh repaints even when the top
// row stays where it was.
TEST(TreeProperties, RefreshRepaints)
{
    QWidget window;
    TVTree& tree = *new TVTree(&window);
    auto nodes = AddOutline(tree, "R\n  A");
    tree.Refresh();
    window.show();
    QApplication::processEvents();
    PaintCounter paints(&tree);
    nodes["R"]->Expanded = true;
    tree.Refresh();
    QApplication::processEvents();
    // Expanding R keeps R at the top; the count must still be exactly one paint.
    EXPECT_EQ(paints.Count, 1);
}

} // namespace
