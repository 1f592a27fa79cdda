/*
 * Tests TVTreeModel and TVTreeNode without any widget. They check node defaults and levels, that
 * AddNode appends in order, and that the visible list PaintArr changes only when Refresh rebuilds
 * it. They also check which nodes are visible in pre-order, how the top row survives a Refresh,
 * and how a selection may be hidden or absent. A seeded random walk confirms that the kept top and
 * selected positions always equal a search of the visible list, and a deep chain checks nesting
 * depth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TVTreeModel.h"
#include "TreeOutline.h"

namespace {

TEST(TreeNode, StartsCollapsedWithoutImagesUnderItsParent)
{
    TVTreeNode root(nullptr, "root");
    // The constructor sets UpItem and LevelNum from the parent but adds the node to no SubItem
    // list.
    TVTreeNode child(&root, "child");
    TVTreeNode grandchild(&child, "grandchild");

    EXPECT_EQ(root.NodeText, "root");
    EXPECT_EQ(root.HintText, "");
    EXPECT_EQ(root.ImgIndex, -1);
    EXPECT_EQ(root.ImgExpandIndex, -1);
    EXPECT_EQ(root.EnterIndex, -1);
    EXPECT_EQ(root.IntText, "");
    EXPECT_EQ(root.IntObj, nullptr);
    EXPECT_EQ(root.IntInt, 0);
    EXPECT_FALSE(root.Expanded);
    EXPECT_EQ(root.UpItem, nullptr);
    EXPECT_EQ(root.LevelNum, 0);

    EXPECT_EQ(child.UpItem, &root);
    EXPECT_EQ(child.LevelNum, 1);
    EXPECT_EQ(grandchild.UpItem, &child);
    EXPECT_EQ(grandchild.LevelNum, 2);
    // Making a node puts it in no list.
    EXPECT_TRUE(root.SubItem.empty());
    EXPECT_TRUE(child.SubItem.empty());
}

TEST(TreeModel, AddNodeAppendsInOrderAndShowsOnlyAfterRefresh)
{
    TVTreeModel model;
    TVTreeNode* r1 = model.AddNode(nullptr, "R1");
    TVTreeNode* a = model.AddNode(r1, "A");
    TVTreeNode* b = model.AddNode(r1, "B");
    TVTreeNode* b1 = model.AddNode(b, "B1");
    TVTreeNode* r2 = model.AddNode(nullptr, "R2");
    EXPECT_EQ(model.TreeArr(), (TVTreeModel::TNodeList{r1, r2}));
    EXPECT_EQ(r1->SubItem, (std::vector<TVTreeNode*>{a, b}));
    EXPECT_EQ(b->SubItem, (std::vector<TVTreeNode*>{b1}));
    EXPECT_EQ(b1->LevelNum, 2);
    EXPECT_EQ(b1->UpItem, b);

    // Nothing is visible until Refresh rebuilds the list, whatever AddNode has added.
    EXPECT_EQ(model.Count(), 0);
    model.Refresh();
    EXPECT_EQ(Texts(model.PaintArr()), "R1 R2");

    // Neither expanding a node nor adding one changes PaintArr until the next Refresh.
    r1->Expanded = true;
    model.AddNode(nullptr, "R3");
    EXPECT_EQ(Texts(model.PaintArr()), "R1 R2");
    model.Refresh();
    EXPECT_EQ(Texts(model.PaintArr()), "R1 A B R2 R3");
}

TEST(TreeModel, VisibleNodesAreRootsAndNodesUnderExpandedAncestorsInPreOrder)
{
    struct Case {
        const char* name;
        const char* outline;
        const char* visible;
    } cases[] = {
        {"collapsed root hides its children", "R1+\n  A\n  B\nR2\n  C", "R1 A B R2"},
        {"an expanded node under a collapsed one stays hidden", "R1\n  A+\n    A1\nR2+\n  C", "R1 R2 C"},
        {"descendants come before the next sibling", "R+\n  A+\n    A1\n    A2+\n      X\n  B\n    B1\nS", "R A A1 A2 X B S"},
        {"an expanded leaf adds nothing", "R+\n  A+", "R A"},
        {"empty tree", "", ""},
    };
    for (const Case& c : cases) {
        TVTreeModel model;
        AddOutline(model, c.outline);
        model.Refresh();
        EXPECT_EQ(Texts(model.PaintArr()), c.visible) << c.name;
        // After Refresh the top row is the first visible node, or none ("-") in an empty tree.
        EXPECT_EQ(TextOf(model.FirstVisibleNode()), model.Count() ? model.PaintArr().front()->NodeText : "-") << c.name;
    }
}

TEST(TreeModel, RefreshKeepsTheTopRowWhileItStaysVisible)
{
    struct Case {
        const char* name;
        const char* collapse;  // node collapsed before the second Refresh; "" for none
        const char* top;       // top row afterwards
    } cases[] = {
        {"nothing changed", "", "B1"},
        {"a collapsed sibling subtree", "R2", "B1"},
        {"the top row's parent collapsed", "B", "R1"},
        {"an ancestor further up collapsed", "R1", "R1"},
    };
    for (const Case& c : cases) {
        TVTreeModel model;
        auto nodes = AddOutline(model, "R1+\n  A\n  B+\n    B1\n    B2\nR2+\n  C");
        model.Refresh();
        // Position 3 of R1 A B B1 B2 R2 C is B1.
        model.SetFirstVisiblePosition(3);
        ASSERT_EQ(TextOf(model.FirstVisibleNode()), "B1");
        if (*c.collapse)
            nodes[c.collapse]->Expanded = false;
        model.Refresh();
        // When the top row becomes hidden, the top falls back to R1, the first node, both when B
        // collapses and when R1 does, rather than to the nearest visible ancestor.
        EXPECT_EQ(TextOf(model.FirstVisibleNode()), c.top) << c.name;
    }

    TVTreeModel empty;
    empty.Refresh();
    EXPECT_EQ(empty.FirstVisibleNode(), nullptr);
    EXPECT_EQ(empty.TopPosition(), std::nullopt);
}

TEST(TreeModel, SelectionIsAnyNodeVisibleOrNotOrNone)
{
    TVTreeModel model;
    auto nodes = AddOutline(model, "R1+\n  A\nR2\n  C");
    model.Refresh();

    // The setter returns true only when the selection changes, so selecting A again returns false.
    EXPECT_TRUE(model.SetSelectedNode(nodes["A"]));
    EXPECT_EQ(model.SelectedPosition(), 1);
    EXPECT_FALSE(model.SetSelectedNode(nodes["A"]));
    // C is under the collapsed R2, so it can be selected but has no visible position.
    EXPECT_TRUE(model.SetSelectedNode(nodes["C"]));
    EXPECT_EQ(model.SelectedNode(), nodes["C"]);
    EXPECT_EQ(model.SelectedPosition(), std::nullopt);
    EXPECT_TRUE(model.SetSelectedNode(nullptr));
    EXPECT_EQ(model.SelectedPosition(), std::nullopt);

    EXPECT_TRUE(model.SelectPosition(2));
    EXPECT_EQ(model.SelectedNode(), nodes["R2"]);
    EXPECT_FALSE(model.SelectPosition(2));
    // The visible list R1 A R2 has three entries, so position 3 is past its end and selects none.
    EXPECT_TRUE(model.SelectPosition(3));  // past the end: none
    EXPECT_EQ(model.SelectedNode(), nullptr);
}

// The positions the model keeps must be exactly those a search of the
// visible-node list from the front finds, through every kind of change.
TEST(TreeModel, KeptPositionsEqualASearchOfTheVisibleNodes)
{
    const auto search = [](const TVTreeModel& model, const TVTreeNode* node) -> std::optional<int> {
        const auto& list = model.PaintArr();
        const auto found = std::find(list.begin(), list.end(), node);
        // The search reports no position for a null node or for one absent from the visible list.
        if (!node || found == list.end())
            return std::nullopt;
        return int(found - list.begin());
    };

    // The fixed seed 7 makes all 3000 steps repeat exactly, so the step number in a failure
    // message reproduces it.
    std::mt19937 random(7);
    const auto pick = [&random](int size) { return int(random() % unsigned(size)); };
    TVTreeModel model;
    TVTreeNode stranger(nullptr, "not in this tree");
    std::vector<TVTreeNode*> nodes;
    for (int step = 0; step < 3000; ++step) {
        // Two of the seven outcomes add a node, and one toggles a node and refreshes. Others set
        // the top or the selection by position, select by node, or simply refresh.
        switch (pick(7)) {
        case 0:
        case 1:
            // About one add in four makes a root; the rest pick a random existing parent.
            nodes.push_back(model.AddNode(nodes.empty() || pick(4) == 0 ? nullptr : nodes[pick(int(nodes.size()))], "n"));
            break;
        case 2:
            if (!nodes.empty())
                nodes[pick(int(nodes.size()))]->Expanded ^= true;
            model.Refresh();
            break;
        case 3:
            // pick(Count + 3) - 1 ranges from -1 to Count + 1; with Count 4 that is -1 to 5, one
            // before the list and two past it.
            model.SetFirstVisiblePosition(pick(model.Count() + 3) - 1);
            break;
        case 4:
            model.SelectPosition(pick(model.Count() + 3) - 1);
            break;
        case 5: {
            // Any node, hidden ones included, a node of no tree, or none.
            const int which = pick(int(nodes.size()) + 2);
            // The extra two choices select a node from no tree (stranger) or nothing at all.
            model.SetSelectedNode(which < int(nodes.size()) ? nodes[which] : which == int(nodes.size()) ? &stranger : nullptr);
            break;
        }
        default:
            model.Refresh();
            break;
        }
        ASSERT_EQ(model.TopPosition(), search(model, model.FirstVisibleNode())) << "step " << step;
        ASSERT_EQ(model.SelectedPosition(), search(model, model.SelectedNode())) << "step " << step;
    }
}

TEST(TreeModel, DeepNestingDoesNotExhaustTheStack)
{
    // A single chain of 200000 expanded nodes, deep enough that building the visible list with one
    // call frame per level would be at risk of overflowing the stack.
    constexpr int kDepth = 200000;
    TVTreeModel model;
    TVTreeNode* node = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        node = model.AddNode(node, "n");
        node->Expanded = true;
    }
    model.Refresh();
    ASSERT_EQ(model.Count(), kDepth);
    EXPECT_EQ(model.PaintArr().back(), node);
    // Roots are level 0, so the deepest of 200000 nested nodes is at level 199999.
    EXPECT_EQ(node->LevelNum, kDepth - 1);
}

} // namespace
