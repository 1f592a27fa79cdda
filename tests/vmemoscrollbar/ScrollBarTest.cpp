/*
 * Tests the memo scroll strip by sending it real mouse, wheel, enter and leave events and reading
 * back the memo cursor's origin (WY when vertical, WX when horizontal) or the strip's painted
 * centre pixel. The fixture puts a memo and a strip bound to it on one window. Text refills the
 * memo and sizes it to whole pages, checked against a paint, so each case starts from a known line
 * count and page. The fixture state (cursor origin, line set, scroll type) carries from one table
 * case to the next, so each case sets what it reads.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "WidgetProbe.h"
#include "vmemoscrollbarunit.h"

// The strips' arithmetic, driven through real mouse and wheel events, with
// the memo's page sizes taken from a real paint of the memo.

namespace {

// A memo and a strip bound to it, side by side on a window of their own.
class ScrollBar : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(700, 700);
        memo.SetParent(&window);
        memo.SetFontSize(18);
        bar.SetParent(&window);
        bar.SetLeft(600);
        bar.SetVMemoText(&memo);
        window.show();
        QApplication::processEvents();
        // The cell steps are read back after a real paint, and every page size Text builds is a
        // multiple of them, so they must be positive before any test runs.
        Snapshot(memo);
        ASSERT_GT(memo.XStep(), 0);
    }

    TVCursor& Cursor() { return memo.FText->VCursor; }

    // Gives the memo `count` lines of `width` characters and sizes it to
    // `page` whole lines and columns (plus half a cell), read back from a
    // paint.
    void Text(int count, int width, int page)
    {
        while (memo.FText->Count(0) > 0)
            memo.FText->DeleteLine(0, 0);
        for (int i = 0; i < count; ++i)
            memo.FText->Add(0, std::string(std::size_t(width), 'x'));
        // The extra half cell must not count as a line or column. With a YStep of 20 and a page of
        // 10, the memo is 210 pixels tall and ClHeight must still read 10.
        memo.SetBounds(0, 0, page * memo.XStep() + memo.XStep() / 2, page * memo.YStep() + memo.YStep() / 2);
        Snapshot(memo);
        ASSERT_EQ(memo.ClHeight(), page);
        ASSERT_EQ(memo.ClWidth(), page);
    }

    // sendEvent delivers at once, so the cursor can be checked straight after each call without
    // processing events.
    void Send(QEvent&& event) { QCoreApplication::sendEvent(&bar, &event); }
    void Press(QPoint at)
    {
        Send(QMouseEvent(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier));
    }
    void Move(QPoint at, Qt::MouseButtons held = Qt::LeftButton)
    {
        // A move reports no button of its own, only the buttons held; passing Qt::NoButton models
        // a move with no drag in progress.
        Send(QMouseEvent(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier));
    }
    void Release(QPoint at)
    {
        Send(QMouseEvent(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier));
    }
    // One notch; negative turns toward the user.
    void Wheel(int delta)
    {
        const QPoint at(5, 5);
        // A vertical angle delta of 120 is one standard notch; the point lies inside the strip.
        Send(QWheelEvent(at, bar.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false));
    }
    // Takes a fresh snapshot, so a colour change must already have repainted the strip to show
    // here.
    QRgb Painted() { return Snapshot(bar).pixel(bar.Width() / 2, bar.Height() / 2); }

    QWidget window;
    // Both are created with the window as owner and placed on it in SetUp; a test may still delete
    // the memo itself.
    TVMemoText& memo = *new TVMemoText(&window);
    TVMemoScrollBar& bar = *new TVMemoScrollBar(&window);
};

TEST(ScrollBarCreation, AStripStartsGreenRedAndVerticalWithoutAMemo)
{
    QWidget window;
    auto* bar = new TVMemoScrollBar(&window);
    EXPECT_EQ(bar->Parent(), nullptr) << "the owner does not become the parent";
    EXPECT_EQ(QSize(bar->Width(), bar->Height()), QSize(20, 100));
    EXPECT_EQ(bar->BevelInner(), bvNone);
    EXPECT_EQ(bar->BevelOuter(), bvNone);
    EXPECT_EQ(bar->BorderWidth(), 0);
    EXPECT_EQ(bar->BorderStyle(), bsNone);
    EXPECT_EQ(bar->Caption(), QString());
    EXPECT_EQ(bar->ScrollColor(), clLime);
    EXPECT_EQ(bar->Color(), clLime);
    EXPECT_EQ(bar->ScrollActColor(), clRed);
    EXPECT_EQ(bar->ScrollType(), scrVert);
    EXPECT_EQ(bar->LinesContext(), 0);
    EXPECT_EQ(bar->VMemoText(), nullptr);
    EXPECT_EQ(bar->AngleRoundX(), 20);
    EXPECT_TRUE(bar->AngleRoundLeftTop() && bar->AngleRoundRightBottom());
}

TEST_F(ScrollBar, ADragMovesTheWindowInWholeStepsAndCarriesTheRest)
{
    struct Case {
        const char* name;
        int lines, page, barHeight, firstLine;
        std::vector<std::pair<int, int>> moves;  // pointer y (pressed at 0), first line shown after it
    } cases[] = {
        // H div P = 30, R = 40 + 10 - 30 = 20, step 300 div 40 = 7.
        {"the worked example", 40, 10, 300, 1, {{21, 4}, {1000, 30}}},
        {"remainders carried", 40, 10, 300, 1, {{6, 1}, {12, 2}, {14, 3}, {20, 3}, {21, 4}}},
        {"upward, truncated toward zero", 40, 10, 300, 10, {{-8, 9}, {-13, 9}, {-14, 8}, {-1000, 1}}},
        {"a range of 0 taken as 1", 20, 10, 300, 1, {{149, 1}, {150, 2}, {3000, 11}}},
        {"a short text goes back to the first line", 5, 10, 300, 7, {{0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text(c.lines, 10, c.page);
        bar.SetBounds(600, 0, 20, c.barHeight);
        // The start line is set on the cursor directly, before the press, so the drag moves from
        // it.
        Cursor().WY = c.firstLine;
        Press({5, 0});
        for (const auto& [y, firstLine] : c.moves) {
            Move({5, y});
            EXPECT_EQ(Cursor().WY, firstLine) << "at y " << y;
        }
        Release({5, 0});
        // With no button held, this move must leave the origin where the last move put it.
        Move({5, 500}, Qt::NoButton);
        EXPECT_EQ(Cursor().WY, c.moves.back().second) << "moves after the release change nothing";
    }
}

TEST_F(ScrollBar, AHorizontalDragMeasuresTheLongestLineAndTheColumns)
{
    // The scroll type goes through the Qt property system, as a form would set it.
    bar.setProperty("ScrollType", QVariant::fromValue(scrHoriz));
    Text(3, 40, 10);
    // The short line is added last, so the range has to come from the longest line (40 columns),
    // not from the last one. The drag then mirrors the vertical worked example, reaching column
    // 30.
    memo.FText->Add(0, "short");
    bar.SetBounds(0, 600, 300, 20);
    Press({0, 5});
    Move({21, 5});
    EXPECT_EQ(Cursor().WX, 4);
    Move({1000, 5});
    EXPECT_EQ(Cursor().WX, 30);
    EXPECT_EQ(Cursor().WY, 1);
    Release({1000, 5});
}

TEST_F(ScrollBar, WhileTheMemoHasNoPageADragChangesNothing)
{
    Text(40, 10, 10);
    bar.SetBounds(600, 0, 20, 300);
    Cursor().WY = 5;
    // A memo only half a cell tall has a page of 0, which the assertion below confirms before the
    // drag.
    memo.SetBounds(0, 0, 100, memo.YStep() / 2);
    Snapshot(memo);
    ASSERT_EQ(memo.ClHeight(), 0);
    Press({5, 0});
    Move({5, 100});
    EXPECT_EQ(Cursor().WY, 5);
    Release({5, 100});
}

TEST_F(ScrollBar, TheWheelMovesHalfAPageWithinItsBounds)
{
    struct Case {
        const char* name;
        TScrollType type;
        int page, origin, delta, expected;
    } cases[] = {
        {"toward the user, page 11", scrVert, 11, 1, -120, 6},
        {"page 1 does not move", scrVert, 1, 1, -120, 1},
        {"stops at the line count plus a page", scrVert, 10, 28, -120, 30},
        {"away from the user, never below 1", scrVert, 10, 3, 120, 1},
        {"horizontal: the longest line plus a page", scrHoriz, 10, 48, -120, 50},
        {"horizontal, away", scrHoriz, 11, 9, 120, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text(20, 40, c.page);
        bar.setProperty("ScrollType", QVariant::fromValue(c.type));
        // Binds to whichever origin the current scroll type moves, so one table covers both
        // directions.
        int& origin = c.type == scrVert ? Cursor().WY : Cursor().WX;
        origin = c.origin;
        // A notch moves half a page by integer division. Page 11 moves 5 (1 to 6), and page 1
        // moves 0. The move stops at the extent plus a page: 28 stops at 20 + 10, and 48 stops at
        // 40 + 10.
        Wheel(c.delta);
        EXPECT_EQ(origin, c.expected);
    }
}

TEST_F(ScrollBar, WithoutAMemoOrWithANegativeLineSetNothingScrolls)
{
    Text(40, 40, 10);
    int moves = 0;
    // Counts the strip's move event, so the test can tell which moves reach the scrolling code.
    bar.SetOnMouseMove(TMouseMoveEvent([&](TObject*, TShiftState, int, int) { ++moves; }));

    Move({5, 40}, Qt::NoButton);
    EXPECT_EQ(moves, 0) << "a move without a drag raises no event";
    Press({5, 0});
    Move({5, 40});
    EXPECT_EQ(moves, 1);
    Release({5, 40});
    // The cursor after the one allowed drag; neither blocked case below may change it.
    const TVCursor before = Cursor();

    // A negative line set must block drag, wheel and the move event alike.
    bar.SetLinesContext(-1);
    Press({5, 0});
    Move({5, 60});
    Wheel(-120);
    Release({5, 60});
    bar.SetLinesContext(0);

    bar.SetVMemoText(nullptr);
    Press({5, 0});
    Move({5, 90});
    Wheel(-120);
    Release({5, 90});
    EXPECT_EQ(moves, 1) << "the event fires only during a drag with a memo";
    EXPECT_EQ(Cursor().WY, before.WY);
    EXPECT_EQ(Cursor().WX, before.WX);
}

// Any number may name the line set: one that does not exist scrolls as an
// empty one, bounded by a page, and is not made, where making every set up
// to the largest int took memory without bound.
TEST_F(ScrollBar, ALineSetThatDoesNotExistScrollsAsAnEmptyOneAndIsNotMade)
{
    Text(40, 40, 10);
    // The set count is taken first, so naming a set that does not exist can be shown to create
    // nothing.
    const int sets = memo.FText->ContextCount();
    for (const TScrollType type : {scrVert, scrHoriz}) {
        SCOPED_TRACE(type);
        bar.setProperty("ScrollType", QVariant::fromValue(type));
        bar.SetLinesContext(INT_MAX);
        int& origin = type == scrVert ? Cursor().WY : Cursor().WX;
        origin = 1;
        for (int turn = 0; turn < 4; ++turn)
            Wheel(-120);
        // An empty set has extent 0, so four notches from 1 stop at 0 plus the page of 10.
        EXPECT_EQ(origin, 10) << "an empty set scrolls at most a page";
        Press({5, 5});
        Move({15, 90});
        Release({15, 90});
        EXPECT_EQ(memo.FText->ContextCount(), sets);

        // A set that exists scrolls through its text.
        bar.SetLinesContext(0);
        origin = 10;
        Wheel(-120);
        // Line set 0 holds 40 lines and columns, so a notch from 10 moves half a page, to 15.
        EXPECT_EQ(origin, 15);
    }
}

TEST_F(ScrollBar, AMemoDestroyedFirstLeavesTheStripUnbound)
{
    // A QPointer is cleared when its object is destroyed, which proves the delete really ran.
    QPointer<TVMemoText> gone = &memo;
    delete &memo;
    ASSERT_TRUE(gone.isNull());
    // The strip has forgotten the destroyed memo rather than keeping a dangling pointer.
    EXPECT_EQ(bar.VMemoText(), nullptr);
    Press({5, 0});
    Move({5, 50});
    Release({5, 50});
    Wheel(-120);
    EXPECT_EQ(Painted(), ToQColor(clLime).rgb()) << "it still paints";
}

TEST_F(ScrollBar, ColoursFollowThePointerAndTheColourSetters)
{
    const QRgb lime = ToQColor(clLime).rgb();
    const QRgb red = ToQColor(clRed).rgb();
    const QRgb blue = ToQColor(clBlue).rgb();
    // The whole strip must be the plain colour, with no bevel, border or caption pixels.
    const QImage whole = Snapshot(bar);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            ASSERT_EQ(whole.pixel(x, y), lime) << "nothing but the colour, at " << x << "," << y;

    // Entering switches the strip to ScrollActColor, red by default.
    Send(QEnterEvent(QPointF(5, 5), QPointF(5, 5), QPointF(605, 5)));
    QApplication::processEvents();
    EXPECT_EQ(Painted(), red);
    bar.SetScrollColor(clBlue);
    EXPECT_EQ(Painted(), blue) << "ScrollColor shows at once, also under the pointer";
    bar.SetScrollActColor(clYellow);
    // The active colour is taken on entry, so a change made under the pointer shows only after
    // leaving and entering again.
    EXPECT_EQ(Painted(), blue) << "ScrollActColor waits for the next entry";
    Send(QEvent(QEvent::Leave));
    QApplication::processEvents();
    EXPECT_EQ(Painted(), blue);
    Send(QEnterEvent(QPointF(5, 5), QPointF(5, 5), QPointF(605, 5)));
    QApplication::processEvents();
    EXPECT_EQ(Painted(), ToQColor(clYellow).rgb());
}

TEST_F(ScrollBar, BindingAMemoRepaintsTheStripAndTheHintIsItsTooltip)
{
    // Counts paints from here on, so the rebinding of the same memo can be shown to cost no
    // repaint.
    const PaintCounter counter(&bar);
    bar.SetVMemoText(&memo);
    QApplication::processEvents();
    EXPECT_EQ(counter.Count, 0) << "the same memo again changes nothing";
    auto* other = new TVMemoText(&window);
    bar.SetVMemoText(other);
    QApplication::processEvents();
    EXPECT_EQ(counter.Count, 1);
    EXPECT_EQ(bar.VMemoText(), other);

    // A non-ASCII hint checks that the text reaches the tooltip intact through UTF-8.
    const QString hint = QString::fromUtf8("Вертикальный скроллинг");
    bar.SetHint(hint);
    bar.SetShowHint(true);
    EXPECT_EQ(bar.toolTip(), hint);
}

} // namespace
