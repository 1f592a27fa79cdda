/*
 * Cross-checks the tree's keyboard, wheel, mouse and selection handling against TReferenceTree, a
 * slow model that stores nodes by creation number and rebuilds and searches its visible list
 * instead of tracking positions. The test feeds both the same seeded random input for 4000 steps,
 * and after each step it compares the visible rows, top node, selection, expansion flags and event
 * log. Nodes must be added to both and refreshed before any input, because the model's Visible
 * list changes only at Refresh. An OnSelect handler on the tree and the OnSelectChange field of
 * the model apply the same pending expansion change, so both refresh in the middle of a select.
 */
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <unordered_map>

#include "TestTree.h"
#include "VirtualKeys.h"

namespace {

// The tree's input behaviour transcribed step by step, on nodes numbered in
// creation order, finding the top and selected nodes by searching the
// visible-node list at every step: the oracle for the positions the control
// keeps instead.
class TReferenceTree {
public:
    // Root node numbers in the order they were added.
    std::vector<int> Roots;
    // Child numbers of each node, indexed by node number.
    std::vector<std::vector<int>> Children;
    std::vector<bool> Expanded;
    // The displayed rows as node numbers, in depth-first order; it is stale between Add and the
    // next Refresh.
    std::vector<int> Visible;
    int Top = -1;  // node numbers; -1 for none
    int Selected = -1;
    // Last pointer position seen by MouseMove, and the drag anchor that MouseMove advances by
    // whole scroll steps.
    int MouseX = 0, MouseY = 0, MouseYStart = 0;
    bool Dragging = false;
    // RowHeight starts at 1, so Page never divides by zero before the test sets the real height.
    int Width = 0, Height = 0, RowHeight = 1, ScrollWidth = 25;
    // Each entry is the event name followed by the selected node number at that moment, matching
    // the test's log lambda.
    std::vector<std::string> Events;
    // What the application's OnSelect handler does at the next select
    // before it refreshes: toggle the expansion of that node, collapse every
    // root (kCollapseRoots) or nothing (-1).
    static constexpr int kCollapseRoots = -2;
    int OnSelectChange = -1;

    int Add(int parent)
    {
        // Numbers start at 0 and follow creation order, so they index Expanded and Children
        // directly.
        const int node = int(Expanded.size());
        Expanded.push_back(false);
        Children.emplace_back();
        (parent < 0 ? Roots : Children[std::size_t(parent)]).push_back(node);
        return node;
    }

    int Count() const { return int(Visible.size()); }
    // Whole rows that fit, e.g. Height 50 with RowHeight 12 gives 4; a height under one row gives
    // 0.
    int Page() const { return Height / RowHeight; }
    // Turns a node number into its row. Callers pass Count()-1 or Count() as absent, so a missing
    // top or a hidden selection counts as the last row or as past the end.
    int Search(int node, int absent) const
    {
        const auto found = std::find(Visible.begin(), Visible.end(), node);
        return node < 0 || found == Visible.end() ? absent : int(found - Visible.begin());
    }
    int NodeAt(int position) const { return position >= 0 && position < Count() ? Visible[std::size_t(position)] : -1; }
    bool HasChildren(int node) const { return !Children[std::size_t(node)].empty(); }

    // Rebuilds Visible in preorder. A child appears only when every ancestor is expanded. Top is
    // kept if still visible, otherwise it moves to the first row. Selected is left as it is, even
    // if it is now hidden.
    void Refresh()
    {
        Visible.clear();
        const std::function<void(int)> addVisible = [&](int node) {
            for (int child : Children[std::size_t(node)]) {
                Visible.push_back(child);
                if (Expanded[std::size_t(child)])
                    addVisible(child);
            }
        };
        for (int root : Roots) {
            Visible.push_back(root);
            if (Expanded[std::size_t(root)])
                addVisible(root);
        }
        if (Visible.empty())
            Top = -1;
        else if (Search(Top, -1) < 0)
            Top = Visible[0];
    }

    // On a select it applies the pending handler change once, clears it, and refreshes, like the
    // test's OnSelect lambda does after logging.
    void Report(const char* what)
    {
        Events.push_back(std::string(what) + " " + std::to_string(Selected));
        if (std::string(what) == "select" && OnSelectChange != -1) {
            if (OnSelectChange == kCollapseRoots) {
                for (int root : Roots)
                    Expanded[std::size_t(root)] = false;
            } else {
                Expanded[std::size_t(OnSelectChange)] = !Expanded[std::size_t(OnSelectChange)];
            }
            OnSelectChange = -1;
            Refresh();
        }
    }

    // A repeated node is ignored, and clearing to -1 is stored without a report.
    void SetSelectedNode(int node)
    {
        if (node == Selected)
            return;
        Selected = node;
        if (node >= 0)
            Report("select");
    }

    // Scrolls the least needed to show the selected row. E.g. Page 4, top 0, selected 5 gives top
    // 2 (rows 2 to 5). With Page 0 the first branch sets top to selected+1 and the second pulls it
    // back to selected.
    int KeepInView(int selected, int top) const
    {
        if (selected - top >= Page())
            top = selected - Page() + 1;
        if (selected < top)
            top = selected;
        return top;
    }

    void Wheel(int delta)
    {
        if (Count() == 0)
            return;
        // A top that is no longer visible counts as the last row.
        int top = Search(Top, Count() - 1);
        int selected = 0;
        if (Selected < 0) {
            // Selected is assigned directly, so SetSelectedNode below sees no change and this
            // first wheel turn selects row 0 without a select event.
            Selected = Visible[0];
        } else {
            // A negative delta moves down one row. A hidden selection starts from the last row,
            // e.g. Count 5 gives 4, then 5, clamped back to 4.
            selected = Search(Selected, Count() - 1) + (delta < 0 ? 1 : -1);
            selected = std::clamp(selected, 0, Count() - 1);
        }
        top = KeepInView(selected, top);
        SetSelectedNode(Visible[std::size_t(selected)]);
        Top = NodeAt(top);
    }

    void Key(std::uint16_t key)
    {
        if (Count() == 0)
            return;
        int top = Search(Top, Count() - 1);
        // With no selection the key acts on row 0; a hidden selection acts on the last row.
        int selected = Selected < 0 ? 0 : Search(Selected, Count() - 1);
        const int node = Visible[std::size_t(selected)];
        if (key == VK_RETURN) {
            if (HasChildren(node)) {
                Expanded[std::size_t(node)] = !Expanded[std::size_t(node)];
                // Toggling a node changes only the rows after it, so the position in selected
                // still names the same node after this refresh.
                Refresh();
            }
            // The click is reported before the selection moves, so it carries the previous
            // selection, possibly -1.
            Report("click");
        } else if (key == VK_ESCAPE) {
            if (HasChildren(node)) {
                Expanded[std::size_t(node)] = false;
                Refresh();
            }
        } else if ((key == VK_LEFT || key == VK_UP) && selected > 0) {
            --selected;
        } else if ((key == VK_RIGHT || key == VK_DOWN) && selected < Count() - 1) {
            ++selected;
        }
        top = KeepInView(selected, top);
        SetSelectedNode(NodeAt(selected));
        // Top is read after any select handler has refreshed, so its position can now lie past the
        // end and NodeAt yields -1.
        Top = NodeAt(top);
    }

    void MouseMove(int x, int y)
    {
        MouseX = x;
        MouseY = y;
        // Dragging acts only while the pointer is in the scrollbar strip at the right edge;
        // elsewhere the move just records the position.
        if (x <= Width - ScrollWidth || !Dragging || Count() == 0)
            return;
        // A missing top counts as past the end, the one input that does, so a drag from there
        // clamps back into range.
        int top = Search(Top, Count());
        const int range = Count() - Page();
        // All rows fit the page, so there is nothing to scroll and the first row becomes the top.
        if (range <= 0) {
            Top = Visible[0];
            return;
        }
        // Pixels of pointer travel per row scrolled, at least 1. E.g. Height 60 and range 3 give
        // step 10; a 25-pixel move scrolls 2 rows and moves the anchor by 20, keeping 5 pixels for
        // the next move.
        const int step = std::max(Height / (2 * range), 1);
        const int shift = (y - MouseYStart) / step;
        // When Page is 0, range equals Count, and the min keeps the index inside Visible.
        top = std::min(std::clamp(top + shift, 0, range), Count() - 1);
        Top = Visible[std::size_t(top)];
        if (shift != 0)
            MouseYStart += step * shift;
    }

    void MouseDown(int x, int y)
    {
        // Only a press in the strip starts a drag; a press never changes the selection.
        if (x > Width - ScrollWidth && !Dragging) {
            MouseYStart = y;
            Dragging = true;
        }
    }

    void MouseUp(TMouseButton button, int x, int y)
    {
        Dragging = false;
        // A release acts only at the exact last move position and left of the strip, so a release
        // one pixel off is not a click.
        if (x != MouseX || y != MouseY || x >= Width - ScrollWidth)
            return;
        // Integer division truncates toward zero, so a y between -RowHeight+1 and -1 still lands
        // on the top row; lower values are rejected below.
        const int position = MouseY / RowHeight + Search(Top, Count() - 1);
        if (position >= Count() || position < 0)
            return;
        const int node = Visible[std::size_t(position)];
        // Left on a new row selects it; left on the selected row toggles it if it has children,
        // otherwise reports a click.
        if (button == mbLeft) {
            if (node != Selected) {
                Selected = node;
                Report("select");
            } else if (HasChildren(node)) {
                Expanded[std::size_t(node)] = !Expanded[std::size_t(node)];
                Refresh();
            } else {
                Report("click");
            }
        } else if (button == mbRight) {
            // Right click selects without a change check and always reports, even on the already
            // selected row; any other button does nothing.
            Selected = node;
            Report("rightClick");
        }
    }
};

// Random input on the control and on the oracle alike; after every step both
// must agree on the visible nodes, the top row, the selection, the expanded
// flags and the events reported so far. Now and then the OnSelect handler
// expands or collapses a node and refreshes, as an application may, which
// can leave the top position past the end of the visible nodes.
TEST(TreeReference, InputMatchesTheSearchingTranscriptionStepByStep)
{
    QWidget window;
    auto& tree = *new TTestTree(&window);
    TReferenceTree reference;
    std::vector<TVTreeNode*> nodes;
    std::unordered_map<const TVTreeNode*, int> numbers;
    std::vector<std::string> events;
    // Mirrors the model's OnSelectChange; both are armed together and each is cleared after one
    // select.
    int onSelectChange = -1;
    const auto numberOf = [&numbers](const TVTreeNode* node) { return node ? numbers.at(node) : -1; };
    const auto log = [&](const char* what) {
        events.push_back(std::string(what) + " " + std::to_string(numberOf(tree.SelectedNode())));
    };
    // Logs first and then changes and refreshes, in the same order as TReferenceTree::Report.
    tree.SetOnSelect(TNotifyEvent([&](TObject*) {
        log("select");
        if (onSelectChange != -1) {
            if (onSelectChange == TReferenceTree::kCollapseRoots) {
                for (TVTreeNode* root : tree.TreeArr())
                    root->Expanded = false;
            } else {
                nodes[std::size_t(onSelectChange)]->Expanded ^= true;
            }
            onSelectChange = -1;
            tree.Refresh();
        }
    }));
    tree.SetOnClick(TNotifyEvent([&](TObject*) { log("click"); }));
    tree.SetOnRightClick(TNotifyEvent([&](TObject*) { log("rightClick"); }));

    // Row height minus twice the current correction, giving the bare text height that the model's
    // RowHeight formula starts from.
    const int textHeight = tree.LineHeight() - tree.LineHeightCorrect();
    const auto setRowCorrection = [&](int correction) {
        tree.SetLineHeightCorrect(correction);
        // E.g. text height 16 with correction -3 gives rows of 10; a correction of -16 would give
        // -16, floored to 1.
        reference.RowHeight = std::max(textHeight + 2 * correction, 1);
    };
    const auto setHeight = [&](int height) {
        tree.SetBounds(0, 0, 200, height);
        reference.Width = 200;
        reference.Height = height;
    };
    setRowCorrection(0);
    setHeight(6 * textHeight);

    // A fixed seed makes any failing step repeat exactly.
    std::mt19937 random(11);
    const auto pick = [&random](int size) { return int(random() % unsigned(size)); };
    const auto addNode = [&] {
        // One node in three becomes a root; the others get a random existing parent, which may be
        // hidden.
        const int parent = nodes.empty() || pick(3) == 0 ? -1 : pick(int(nodes.size()));
        TVTreeNode* node = tree.AddNode(parent < 0 ? nullptr : nodes[std::size_t(parent)], "n");
        numbers[node] = int(nodes.size());
        nodes.push_back(node);
        reference.Add(parent);
    };
    for (int i = 0; i < 12; ++i)
        addNode();
    tree.Refresh();
    reference.Refresh();

    // Tab and A have no action of their own; they only select row 0 when nothing is selected.
    const std::uint16_t keys[] = {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT, VK_RETURN, VK_ESCAPE, VK_TAB, VK_A};
    for (int step = 0; step < 4000; ++step) {
        const int rowHeight = reference.RowHeight;
        // One step in five arms a change for the next select: half the time collapsing every root,
        // otherwise toggling a random node.
        if (pick(5) == 0)
            onSelectChange = reference.OnSelectChange = pick(2) ? TReferenceTree::kCollapseRoots : pick(int(nodes.size()));
        // No node at the top while nodes are visible is rare and short-lived:
        // drag then, the one input that counts from past the end.
        const bool noTopRow = reference.Top < 0 && reference.Count() > 0;
        // Kinds 0 to 11; 11 falls to the default mouse-leave.
        const int kind = noTopRow && pick(2) ? 8 : pick(12);
        switch (kind) {
        case 0:
            addNode();
            break;
        case 1: {
            const int node = pick(int(nodes.size()));
            nodes[std::size_t(node)]->Expanded ^= true;
            reference.Expanded[std::size_t(node)] = nodes[std::size_t(node)]->Expanded;
            tree.Refresh();
            reference.Refresh();
            break;
        }
        case 2: {
            const int node = pick(int(nodes.size()) + 1) - 1;  // hidden nodes and none too
            tree.SetSelectedNode(node < 0 ? nullptr : nodes[std::size_t(node)]);
            reference.SetSelectedNode(node);
            break;
        }
        case 3: {
            const int delta = pick(2) ? 120 : -120;
            tree.DoMouseWheel({}, delta, {10, 10});
            reference.Wheel(delta);
            break;
        }
        case 4:
        case 5: {
            std::uint16_t key = keys[pick(int(std::size(keys)))];
            reference.Key(key);
            tree.KeyDown(key, {});
            break;
        }
        case 6:
        case 7: {
            const TMouseButton button = TMouseButton(pick(3));
            // y runs from one row above the rows to one row below them, so clicks off the rows are
            // covered too.
            const int x = pick(200), y = pick(reference.Height + 2 * rowHeight) - rowHeight;
            const int releaseY = pick(5) == 0 ? y + 1 : y;
            tree.MouseMove({}, x, y);
            tree.MouseDown(button, {}, x, y);
            tree.MouseUp(button, {}, x, releaseY);
            reference.MouseMove(x, y);
            reference.MouseDown(x, y);
            reference.MouseUp(button, x, releaseY);
            break;
        }
        case 8: {
            int y = pick(reference.Height + 1);
            tree.MouseDown(mbLeft, {}, 190, y);
            reference.MouseDown(190, y);
            for (int move = pick(4); move >= 0; --move) {
                // x 190 lies inside the strip of a 200-wide tree with width 25, so the move drags.
                // x 20 only records the position, and it is avoided when there is no top row so
                // that the drag can recover.
                const int x = !noTopRow && pick(3) == 0 ? 20 : 190;
                // y from -Height to 2*Height, well past both ends of the strip.
                y = pick(3 * reference.Height + 1) - reference.Height;
                tree.MouseMove({}, x, y);
                reference.MouseMove(x, y);
            }
            tree.MouseUp(mbLeft, {}, 190, y);
            reference.MouseUp(mbLeft, 190, y);
            break;
        }
        case 9:
            // Heights from less than one row to eight rows.
            setHeight(std::max(pick(8 * rowHeight + 1), rowHeight / 2));
            break;
        case 10: {
            // -textHeight and -textHeight/2-1 drive the row height to the floor of 1; the other
            // values shrink or grow rows moderately.
            const int corrections[] = {-textHeight, -textHeight / 2 - 1, -3, 0, 0, 2, 6};
            setRowCorrection(corrections[pick(int(std::size(corrections)))]);
            break;
        }
        default:
            tree.MouseLeave();
            // The model only forgets the vertical position, so no later release can match it as a
            // click.
            reference.MouseY = -1;
            break;
        }

        std::vector<int> visible;
        for (const TVTreeNode* node : tree.Model().PaintArr())
            visible.push_back(numberOf(node));
        std::vector<bool> expanded;
        for (const TVTreeNode* node : nodes)
            expanded.push_back(node->Expanded);
        ASSERT_EQ(visible, reference.Visible) << "step " << step << ", input " << kind;
        ASSERT_EQ(numberOf(tree.Model().FirstVisibleNode()), reference.Top) << "step " << step << ", input " << kind;
        ASSERT_EQ(numberOf(tree.SelectedNode()), reference.Selected) << "step " << step << ", input " << kind;
        ASSERT_EQ(expanded, reference.Expanded) << "step " << step << ", input " << kind;
        ASSERT_EQ(events, reference.Events) << "step " << step << ", input " << kind;
    }
}

} // namespace
