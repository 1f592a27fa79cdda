/*
 * Drives a tree widget through the mouse, wheel and key handlers that TTestTree opens up, and
 * checks four results: the selected node, the top row, the expanded nodes, and the select, click
 * and rightClick notifications. Start builds a new window and tree from an outline each time it is
 * called, so each table case begins unselected with an empty event log. Logger handlers append
 * each notification to `events` together with the node selected when it fired. Run turns a short
 * input script into handler calls, and RowY and StripX give the points that hit a row or the
 * scroll strip.
 */
#include <QApplication>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "TestTree.h"
#include "TreeOutline.h"
#include "VirtualKeys.h"
#include "WidgetProbe.h"

namespace {

// Visible rows 0 to 5: R1 A B B1 C R2; D is hidden under the collapsed R2.
constexpr const char* kOutline = "R1+\n  A\n  B+\n    B1\n  C\nR2\n  D";

// A tree on a window, with every event it reports logged together with the
// node selected at that moment.
class TreeInput : public testing::Test {
protected:
    // Every test begins with kOutline in a tree ten rows high; a test that needs another shape
    // calls Start again, which replaces the window and the tree.
    void SetUp() override { Start(kOutline, 10); }

    // A fresh window and tree, `rows` rows high, nothing selected.
    void Start(const char* outline, int rows)
    {
        // Assigning a new window destroys the previous one, and with it its child tree, so `tree`
        // must be reassigned right after.
        window = std::make_unique<QWidget>();
        window->resize(400, 600);
        tree = new TTestTree(window.get());
        nodes = AddOutline(*tree, outline);
        tree->Refresh();
        // The row pitch the tests use; RowY and the drag steps depend on it matching the tree's
        // own rows.
        rowHeight = tree->LineHeight() + tree->LineHeightCorrect();
        // Exactly `rows` rows fit; for example, rows 3 makes a three-row page, which the scrolling
        // cases need.
        tree->SetBounds(0, 0, 200, rows * rowHeight);
        tree->SetOnSelect(Logger("select"));
        tree->SetOnClick(Logger("click"));
        tree->SetOnRightClick(Logger("rightClick"));
        // Anything reported while setting up is dropped, so that each case's `events` holds only
        // what its inputs caused.
        events.clear();
        window->show();
        QApplication::processEvents();
    }

    TNotifyEvent Logger(const char* what)
    {
        // Each entry is the event name and the text of the node selected at that moment,
        // comma-separated, with "-" for none (for example "click -").
        return TNotifyEvent([this, what](TObject* sender) {
            EXPECT_EQ(sender, tree);
            events += (events.empty() ? "" : ", ") + std::string(what) + " " + TextOf(tree->SelectedNode());
        });
    }

    // The vertical middle of a visible row; with rowHeight 20, row 2 gives 40 + 10 = 50.
    int RowY(int row) const { return row * rowHeight + rowHeight / 2; }
    // Five pixels in from the right edge lies inside the scroll strip, while x 20 lies over the
    // rows.
    int StripX() const { return tree->Width() - 5; }

    void Click(TMouseButton button, int row)
    {
        // The move comes first because a release counts as a click only where the pointer was last
        // seen.
        tree->MouseMove({}, 20, RowY(row));
        tree->MouseDown(button, {}, 20, RowY(row));
        tree->MouseUp(button, {}, 20, RowY(row));
    }

    // KeyDown takes the key by reference and sets it to 0 when it consumes it, so the returned
    // value shows whether the key was handled.
    std::uint16_t Key(std::uint16_t key)
    {
        tree->KeyDown(key, {});
        return key;
    }

    // Space-separated inputs: L<row>, R<row>, M<row> click a row with the
    // left, right or middle button; W- turns the wheel toward the user, W+
    // away; Up, Down, Left, Right, Enter, Esc and Tab press keys.
    void Run(const std::string& inputs)
    {
        const std::map<std::string, std::uint16_t> keys = {{"Up", VK_UP}, {"Down", VK_DOWN}, {"Left", VK_LEFT},
            {"Right", VK_RIGHT}, {"Enter", VK_RETURN}, {"Esc", VK_ESCAPE}, {"Tab", VK_TAB}};
        std::istringstream stream(inputs);
        for (std::string input; stream >> input;) {
            if (keys.contains(input))
                Key(keys.at(input));
            else if (input == "W-" || input == "W+")
                tree->DoMouseWheel({}, input == "W-" ? -120 : 120, {20, 20});
            else if (input[0] == 'L' || input[0] == 'R' || input[0] == 'M')
                Click(input[0] == 'L' ? mbLeft : input[0] == 'R' ? mbRight : mbMiddle, std::stoi(input.substr(1)));
            else
                ADD_FAILURE() << "unknown input " << input;
        }
    }

    // The text of the node in the top row, or "-" when there is none.
    std::string Top() const { return TextOf(tree->Model().FirstVisibleNode()); }

    // The expanded nodes in pre-order, hidden ones included.
    std::string ExpandedTexts() const
    {
        std::string texts;
        // An explicit stack, pushed in reverse so that the first root is popped first, gives
        // pre-order. Collapsed subtrees are walked too, so expanded nodes hidden under them are
        // listed.
        std::vector<TVTreeNode*> pending(tree->TreeArr().rbegin(), tree->TreeArr().rend());
        while (!pending.empty()) {
            const TVTreeNode* node = pending.back();
            pending.pop_back();
            if (node->Expanded)
                texts += (texts.empty() ? "" : " ") + node->NodeText;
            // Children go on in reverse for the same reason, so the first child is visited next.
            pending.insert(pending.end(), node->SubItem.rbegin(), node->SubItem.rend());
        }
        return texts;
    }

    std::unique_ptr<QWidget> window;
    TTestTree* tree = nullptr;
    std::map<std::string, TVTreeNode*> nodes;
    int rowHeight = 0;
    std::string events;
};

TEST_F(TreeInput, ClicksWheelAndKeysMoveTheSelectionExpandAndScroll)
{
    // selected, top, expanded and events are the expected results; rows sets the page height;
    // startSelected names a node to select before the inputs run.
    struct Case {
        const char* name;
        const char* inputs;
        const char* selected;
        const char* top;
        const char* expanded;
        const char* events;
        int rows = 10;
        const char* startSelected = nullptr;
    } cases[] = {
        {"a first left click selects and reports select only", "L1", "A", "R1", "R1 B", "select A"},
        {"a second left click on a leaf reports click", "L1 L1", "A", "R1", "R1 B", "select A, click A"},
        {"a second left click on a parent collapses it", "L2 L2", "B", "R1", "R1", "select B"},
        {"a third click expands it again", "L2 L2 L2", "B", "R1", "R1 B", "select B"},
        {"a right click selects silently and reports rightClick", "R5", "R2", "R1", "R1 B", "rightClick R2"},
        {"a right click on the selected row", "L1 R1", "A", "R1", "R1 B", "select A, rightClick A"},
        {"right clicks never expand or collapse", "R0 R0", "R1", "R1", "R1 B", "rightClick R1, rightClick R1"},
        {"a click below the last node does nothing", "L6 R8", "-", "R1", "R1 B", ""},
        {"the middle button does nothing", "M1", "-", "R1", "R1 B", ""},
        {"the first wheel turn selects the first node silently", "W-", "R1", "R1", "R1 B", ""},
        {"the next turn moves the selection and reports it", "W- W-", "A", "R1", "R1 B", "select A"},
        {"turning away at the first node stays", "W- W+", "R1", "R1", "R1 B", ""},
        {"turning toward the user at the last node stays", "L5 W-", "R2", "R1", "R1 B", "select R2"},
        {"any key selects the first node and reports it", "Tab", "R1", "R1", "R1 B", "select R1"},
        {"Down with nothing selected goes to the second node", "Down", "A", "R1", "R1 B", "select A"},
        {"Left and Right move like Up and Down", "L5 Left Right Right", "R2", "R1", "R1 B",
            "select R2, select C, select R2"},
        {"Up at the first node stays", "L0 Up", "R1", "R1", "R1 B", "select R1"},
        {"Enter with nothing selected toggles the first node and clicks before selecting", "Enter", "R1", "R1", "B",
            "click -, select R1"},
        {"Enter on a leaf clicks", "L1 Enter", "A", "R1", "R1 B", "select A, click A"},
        {"Enter on a collapsed parent expands it, then clicks", "L5 Enter", "R2", "R1", "R1 B R2",
            "select R2, click R2"},
        {"Escape collapses the selected parent", "L2 Esc Esc", "B", "R1", "R1", "select B"},
        {"Escape on a leaf changes nothing", "L1 Esc", "A", "R1", "R1 B", "select A"},
        {"moving down scrolls the selection into view", "L2 Down Down", "C", "B", "R1 B",
            "select B, select B1, select C", 3},
        {"moving above the top row scrolls up", "L2 Down Down Up Up Up", "A", "A", "R1 B",
            "select B, select B1, select C, select B1, select B, select A", 3},
        {"the wheel scrolls the selection into view", "W- W- W- W- W-", "C", "B", "R1 B",
            "select A, select B, select B1, select C", 3},
        {"a click counts rows from the top row", "L2 Down Down L1", "B1", "B", "R1 B",
            "select B, select B1, select C, select B1", 3},
        {"keys start from the last row when the selection is hidden", "Up", "C", "R1", "R1 B", "select C", 10, "D"},
        {"the wheel starts from the last row when the selection is hidden", "W-", "R2", "R1", "R1 B", "select R2",
            10, "D"},
        {"Enter acts on the last row when the selection is hidden", "Enter", "R2", "R1", "R1 B R2",
            "click D, select R2", 10, "D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh tree for every case, so no case sees the state another left.
        Start(kOutline, c.rows);
        if (c.startSelected) {
            // Selecting D, which is hidden under the collapsed R2, sets up the "selection is
            // hidden" cases. The notification this raises is cleared so that it is not counted.
            tree->SetSelectedNode(nodes[c.startSelected]);
            events.clear();
        }
        Run(c.inputs);
        EXPECT_EQ(TextOf(tree->SelectedNode()), c.selected);
        EXPECT_EQ(Top(), c.top);
        EXPECT_EQ(ExpandedTexts(), c.expanded);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TreeInput, HandledKeysAreConsumedOthersPassOn)
{
    struct Case {
        std::uint16_t key;
        bool consumed;
    } cases[] = {{VK_RETURN, true}, {VK_ESCAPE, true}, {VK_LEFT, true}, {VK_UP, true}, {VK_RIGHT, true},
        {VK_DOWN, true}, {VK_TAB, false}, {VK_A, false}, {VK_HOME, false}};
    // A consumed key comes back as 0; any other key comes back unchanged.
    for (const Case& c : cases)
        EXPECT_EQ(Key(c.key), c.consumed ? 0 : c.key) << "key " << c.key;
}

TEST_F(TreeInput, AnEmptyTreeIgnoresWheelAndKeys)
{
    Start("", 10);
    for (std::uint16_t key : {VK_DOWN, VK_RETURN, VK_TAB})
        EXPECT_EQ(Key(key), key);
    // The wheel on an empty tree reports that it did nothing.
    EXPECT_FALSE(tree->DoMouseWheel({}, -120, {20, 20}));
    Click(mbLeft, 0);
    EXPECT_EQ(tree->SelectedNode(), nullptr);
    EXPECT_EQ(tree->Model().FirstVisibleNode(), nullptr);
    EXPECT_EQ(events, "");
}

TEST_F(TreeInput, AClickCountsOnlyWhenReleasedWhereThePointerWasLastSeen)
{
    PaintCounter paints(tree);
    tree->MouseMove({}, 20, RowY(1));
    tree->MouseDown(mbLeft, {}, 20, RowY(1));
    QApplication::processEvents();
    const int before = paints.Count;
    // One pixel below where the pointer was last seen, so this release is not a click, although
    // the tree still repaints.
    tree->MouseUp(mbLeft, {}, 20, RowY(1) + 1);
    QApplication::processEvents();
    EXPECT_EQ(tree->SelectedNode(), nullptr);
    EXPECT_EQ(events, "");
    EXPECT_GT(paints.Count, before) << "a release elsewhere still repaints";

    // Below the last node not even a repaint is asked for.
    tree->MouseMove({}, 20, RowY(8));
    tree->MouseDown(mbLeft, {}, 20, RowY(8));
    QApplication::processEvents();
    const int belowBefore = paints.Count;
    tree->MouseUp(mbLeft, {}, 20, RowY(8));
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, belowBefore);
    EXPECT_EQ(tree->SelectedNode(), nullptr);
}

TEST_F(TreeInput, APressAnywhereTakesTheFocus)
{
    // A press takes the focus both over the rows (x 20) and over the strip.
    for (int x : {20, StripX()}) {
        tree->clearFocus();
        ASSERT_FALSE(tree->Focused());
        tree->MouseDown(mbRight, {}, x, RowY(1));
        EXPECT_TRUE(tree->Focused()) << "press at x " << x;
        tree->MouseUp(mbRight, {}, x, RowY(1));
    }
}

// Twelve roots, four rows high: the top row can go from 0 to 8.
TEST_F(TreeInput, DraggingTheStripScrollsInWholeSteps)
{
    Start("R0\nR1\nR2\nR3\nR4\nR5\nR6\nR7\nR8\nR9\nR10\nR11", 4);
    const int range = 12 - 4;
    // The strip's pixels per row. For example, a rowHeight of 20 gives a height of 80, and 80 / (2
    // * 8) = 5 pixels a row, never less than 1.
    const int step = std::max(tree->Height() / (2 * range), 1);
    const int x = StripX();
    const int start = 10;
    struct Move {
        int x, y;
        const char* top;
    } moves[] = {
        {x, start + step - 1, "R0"},  // short of a step: carried over
        {x, start + step, "R1"},
        {x, start + 4 * step, "R4"},
        {20, start + 100 * step, "R4"},  // over the rows: no scrolling
        {x, start + 100 * step, "R8"},  // the movement made meanwhile counts
        {x, start - 100 * step, "R0"},
        {x, start - 99 * step, "R1"},
    };
    // A press on the strip starts a drag whatever the button.
    tree->MouseDown(mbRight, {}, x, start);  // any button drags
    for (const Move& move : moves) {
        // Movement short of a whole step is kept and added to the next move. Moves over the rows
        // scroll nothing, but their distance still counts once the pointer is back on the strip.
        tree->MouseMove({}, move.x, move.y);
        EXPECT_EQ(Top(), move.top) << "move to " << move.x << "," << move.y;
    }
    // The release ends the drag, so the later move leaves the top at R1.
    tree->MouseUp(mbRight, {}, x, start - 99 * step);
    tree->MouseMove({}, x, start + 50 * step);
    EXPECT_EQ(Top(), "R1") << "the release ends the drag";
    EXPECT_EQ(tree->SelectedNode(), nullptr) << "a drag selects nothing";

    // A press over the rows starts no drag.
    tree->MouseDown(mbLeft, {}, 20, start);
    // The press was over the rows, so moving onto the strip does not drag.
    tree->MouseMove({}, x, start + 50 * step);
    EXPECT_EQ(Top(), "R1");
}

TEST_F(TreeInput, DraggingWhenAllNodesFitPutsTheFirstNodeAtTheTop)
{
    // One row high, so moving the selection down also moves the top row.
    Start("R1+\n  A\n  B\n  C\n  D\n  E\nR2\nR3", 1);
    // W- selects R1, and six Downs walk through A to E and reach R2, which then sits at the top of
    // the one-row page.
    Run("W- Down Down Down Down Down Down");
    ASSERT_EQ(Top(), "R2");
    // Collapsing R1 and refreshing keeps R2 at the top, because R2 is still visible.
    nodes["R1"]->Expanded = false;
    tree->Refresh();
    tree->SetHeight(4 * rowHeight);
    ASSERT_EQ(Texts(tree->Model().PaintArr()), "R1 R2 R3");
    ASSERT_EQ(Top(), "R2") << "R2 is still visible";

    // With all three nodes fitting in four rows, even a move of zero distance on the strip puts
    // the first node at the top.
    tree->MouseDown(mbLeft, {}, StripX(), 10);
    tree->MouseMove({}, StripX(), 10);
    EXPECT_EQ(Top(), "R1");
}

// An OnSelect handler that shortens the visible-node list can leave the top
// position past its end, so that no node is at the top: a drag then counts
// from just past the last position.
TEST_F(TreeInput, ADragWithNoTopRowCountsFromPastTheLastNode)
{
    // One row high, so each Down also moves the top row.
    Start("R0+\n  A\n  B\n  C\nR1\nR2", 1);
    // W- selects R0, and four Downs reach R1, which becomes the top row.
    Run("W- Down Down Down Down");
    ASSERT_EQ(Top(), "R1");
    tree->SetOnSelect(TNotifyEvent([this](TObject*) {
        nodes["R0"]->Expanded = false;
        tree->Refresh();
    }));
    // Down selects R2, and the handler then collapses R0, leaving three visible nodes while the
    // top position stays past them, as the assertions show.
    Run("Down");
    ASSERT_EQ(Texts(tree->Model().PaintArr()), "R0 R1 R2");
    ASSERT_EQ(tree->Model().FirstVisibleNode(), nullptr);

    // Three visible nodes on a one-row page give a range of 2.
    const int range = 3 - 1;
    const int step = std::max(tree->Height() / (2 * range), 1);
    tree->MouseDown(mbLeft, {}, StripX(), 10);
    // Counting from position 3, just past the end, one step up lands on position 2, which is R2.
    tree->MouseMove({}, StripX(), 10 - step);
    EXPECT_EQ(Top(), "R2") << "one step up from past the end";
    tree->MouseMove({}, StripX(), 10 - 2 * step);
    EXPECT_EQ(Top(), "R1");
}

} // namespace
