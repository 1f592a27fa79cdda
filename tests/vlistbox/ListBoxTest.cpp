/*
 * Tests TVListBox both through its protected handlers, reached via ListBoxProbe, and through Qt
 * events and snapshots. The ListBox fixture gives the list a Verdana bold font, a navy fill and a
 * blue cursor colour. It makes the list five and a half rows of lh tall, loads twenty numbered
 * items and counts OnSelect and OnHide calls. Row positions all derive from lh. The helpers call
 * MouseMove, MouseDown, MouseUp and DoMouseWheel directly, and the pixel checks read snapshot
 * colours at points right of the text and left of the strip.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "VirtualKeys.h"
#include "WidgetProbe.h"
#include "vlistbox.h"

namespace {

// Pixel values compared with snapshot reads; they pair with clNavy, clBlue, clGreen, clRed,
// clBlack and clWhite as the tests use them.
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// The list box with the handlers the class library calls within reach.
class ListBoxProbe : public TVListBox {
public:
    using TVListBox::TVListBox;
    using TVListBox::DoMouseWheel;
    using TVListBox::KeyDown;
    using TVListBox::MouseDown;
    using TVListBox::MouseLeave;
    using TVListBox::MouseMove;
    using TVListBox::MouseUp;
    using TVListBox::WndProc;
};

// Items named Item 0 to Item count - 1; a count of 0 gives the empty list that the empty-list key
// cases load.
TStringList Numbered(int count)
{
    TStringList items;
    for (int i = 0; i < count; ++i)
        items.Add("Item " + std::to_string(i));
    return items;
}

// A list box as the test window configures its own, five and a half rows
// high, on a window of its own. Five whole rows fit.
class ListBox : public testing::Test {
protected:
    // kPage is the number of whole rows; SetUp adds half a row below them, so with twenty items
    // the first shown item ranges from 0 to 20 - kPage = 15.
    static constexpr int kWidth = 200;
    static constexpr int kPage = 5;

    void SetUp() override
    {
        window.resize(kWidth + 40, 400);
        list.Font()->SetName("Verdana");
        list.Font()->SetHeight(-16);
        list.Font()->SetStyle(fsBold);
        list.Font()->SetColor(clWhite);
        list.SetColor(clNavy);
        list.SetCursorColor(clBlue);
        // Row height is the font height plus 4, the LineHeightCorrect default that the defaults
        // test checks against LineHeight.
        lh = QFontMetrics(list.Font()->ToQFont()).height() + 4;
        // Five and a half rows: with lh 23 the height is 5 * 23 + 11 = 126.
        list.SetBounds(20, 20, kWidth, kPage * lh + lh / 2);
        list.SetItems(Numbered(20));
        // Both handlers check that the list passes itself as sender and count calls, which each
        // test resets or compares.
        list.SetOnSelect(TNotifyEvent([this](TObject* sender) {
            EXPECT_EQ(sender, &list);
            ++selects;
        }));
        list.SetOnHide(TNotifyEvent([this](TObject* sender) {
            EXPECT_EQ(sender, &list);
            ++hides;
        }));
        window.show();
        QApplication::processEvents();
    }

    int Height() const { return list.Height(); }
    // These call the protected handlers with an empty shift state, so no Qt event, focus change or
    // event loop is involved.
    void Move(int x, int y) { list.MouseMove({}, x, y); }
    void Press(int x, int y, TMouseButton button = mbLeft) { list.MouseDown(button, {}, x, y); }
    void Release(int x, int y, TMouseButton button = mbLeft) { list.MouseUp(button, {}, x, y); }
    void ClickAt(int x, int y, TMouseButton button = mbLeft)
    {
        // The move comes first because a left click selects the row where the pointer was last
        // seen, not where it is released.
        Move(x, y);
        Press(x, y, button);
        Release(x, y, button);
    }
    // Each call is one wheel step at a point inside the list; -120 scrolls a row down and 120 a
    // row up.
    void Wheel(int delta, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            list.DoMouseWheel({}, delta, {50, 50});
    }
    // The colour of row `row`, right of its text and left of the strip.
    QRgb RowColour(int row) { return Snapshot(list).pixel(150, row * lh + lh / 2); }
    // The bounding box of the text's white pixels in a band of pixel rows.
    QRect TextBox(int top, int bottom)
    {
        // Only exact white counts, so antialiased edge pixels are left out; a band with no text
        // gives an empty QRect.
        const QImage image = Snapshot(list);
        QRect box;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // window is constructed first and, as the list's Qt parent, deletes it.
    QWidget window;
    ListBoxProbe& list = *new ListBoxProbe(&window);
    int lh = 0;
    int selects = 0;
    int hides = 0;
};

TEST(ListBoxDefaults, ANewListBoxSitsOnItsOwnerWithItsInitialSettings)
{
    // A separate list on its own owner shows the values before any of SetUp's changes.
    QWidget owner;
    TVListBox list(&owner);
    EXPECT_EQ(list.Parent(), &owner);
    EXPECT_EQ(list.Width(), 200);
    EXPECT_EQ(list.Height(), 120);
    EXPECT_EQ(list.BevelOuter(), bvSpace);
    EXPECT_EQ(list.Color(), clDefault);
    EXPECT_EQ(list.BorderColor(), clBlack);
    EXPECT_EQ(list.CursorColor(), clYellow);
    EXPECT_EQ(list.ScrollColor(), clRed);
    EXPECT_EQ(list.ScrollWidth(), 10);
    EXPECT_EQ(list.SelectColor(), clGreen);
    EXPECT_EQ(list.LineHeightCorrect(), 4);
    EXPECT_EQ(list.TextOfs(), 5);
    EXPECT_EQ(list.TextAlign(), taLeftJustify);
    EXPECT_EQ(list.Items().Count(), 0);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.GetItemOfs(), 0);
    EXPECT_FALSE(list.LostFocusHide);
    EXPECT_EQ(list.AngleRoundX(), 20);
    EXPECT_EQ(list.Canvas().Font().Color(), clBlack);
    EXPECT_EQ(list.LineHeight(), QFontMetrics(list.Font()->ToQFont()).height() + 4);
}

TEST_F(ListBox, KeysMoveTheSelectionWithinTheItemsAndScrollItIntoView)
{
    // wheel is applied before the key, so the view can be scrolled away from the selection;
    // consumed means KeyDown set the key to 0.
    struct Case {
        const char* what;
        int count, index, wheel; // rows scrolled by the wheel, down when positive
        std::uint16_t key;
        int wantIndex, wantOfs;
        bool consumed;
    } cases[] = {
        {"down from none", 20, -1, 0, VK_DOWN, 0, 0, true},
        {"down to the sixth row scrolls one", 20, 4, 0, VK_DOWN, 5, 1, true},
        {"down at the last item", 20, 19, 0, VK_DOWN, 19, 15, true},
        {"right is down", 20, 2, 0, VK_RIGHT, 3, 0, true},
        {"up at the first item", 20, 0, 0, VK_UP, 0, 0, true},
        {"left is up", 20, 5, 0, VK_LEFT, 4, 1, true},
        {"page down", 20, 3, 0, VK_NEXT, 8, 4, false},
        {"page down near the end", 20, 17, 0, VK_NEXT, 19, 15, false},
        {"page up", 20, 8, 0, VK_PRIOR, 3, 3, false},
        {"page up from the page's own index", 20, 5, 0, VK_PRIOR, 0, 0, false},
        {"end", 20, 7, 0, VK_END, 19, 15, true},
        {"home", 20, 12, 0, VK_HOME, 0, 0, true},
        {"any key brings the selection back", 20, 2, 10, VK_A, 2, 2, false},
        {"any key brings a selection below the view back", 20, 12, -5, VK_F1, 12, 8, false},
        {"any key scrolls to the top with none selected", 20, -1, 3, VK_A, -1, 0, false},
        {"enter reports and keeps", 20, 3, 0, VK_RETURN, 3, 0, false},
        {"escape reports and keeps", 20, 3, 0, VK_ESCAPE, 3, 0, false},
        {"empty: home", 0, -1, 0, VK_HOME, -1, 0, true},
        {"empty: end", 0, -1, 0, VK_END, -1, 0, true},
        {"empty: page up", 0, -1, 0, VK_PRIOR, 0, 0, false},
        {"empty: page down", 0, -1, 0, VK_NEXT, -1, 0, false},
        {"empty: down", 0, -1, 0, VK_DOWN, -1, 0, true},
        {"empty: up", 0, -1, 0, VK_UP, -1, 0, true},
    };
    // Page down from 3 gives index 8 and, to sit on the last whole row, offset 8 - 5 + 1 = 4. For
    // F1 with 12 selected, SetItemIndex scrolls to 8, five wheel steps up bring the view to 3, and
    // the key scrolls it back to 8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetItems leaves ItemIndex as it was, so the index is cleared before loading each case's
        // items.
        list.SetItemIndex(-1);
        list.SetItems(Numbered(c.count));
        list.SetItemIndex(c.index);
        Wheel(c.wheel > 0 ? -120 : 120, std::abs(c.wheel));
        selects = hides = 0;
        std::uint16_t key = c.key;
        list.KeyDown(key, {});
        EXPECT_EQ(list.ItemIndex(), c.wantIndex);
        EXPECT_EQ(list.GetItemOfs(), c.wantOfs);
        EXPECT_EQ(key == 0, c.consumed);
        EXPECT_EQ(selects, c.key == VK_RETURN ? 1 : 0);
        EXPECT_EQ(hides, c.key == VK_ESCAPE ? 1 : 0);
    }
}

TEST_F(ListBox, KeysGoThroughThePublishedKeyEventFirst)
{
    // The published handler runs first and rewrites Down to End, which the list then acts on,
    // selecting item 19.
    list.SetOnKeyDown(TKeyEvent([](TObject*, std::uint16_t& key, TShiftState) {
        if (key == VK_DOWN)
            key = VK_END;
    }));
    std::uint16_t key = VK_DOWN;
    list.KeyDown(key, {});
    EXPECT_EQ(list.ItemIndex(), 19);
}

TEST_F(ListBox, ALeftClickSelectsTheRowWhereThePointerWasLastSeen)
{
    // With two rows scrolled, row 3 shows item 2 + 3 = 5.
    Wheel(-120, 2);
    ClickAt(40, 3 * lh + 2);
    EXPECT_EQ(list.ItemIndex(), 5);
    EXPECT_EQ(selects, 1);

    // Released somewhere the pointer was not seen, with the right button, or
    // on the strip: nothing is selected.
    Move(40, lh + 2);
    // A release one pixel right of the last seen point, a right click and a click on the strip
    // each select nothing.
    Press(40, lh + 2);
    Release(41, lh + 2);
    ClickAt(40, lh + 2, mbRight);
    ClickAt(kWidth - 4, lh + 2);
    EXPECT_EQ(list.ItemIndex(), 5);
    EXPECT_EQ(selects, 1);
    // The column where the strip starts belongs to neither.
    ClickAt(kWidth - 10, lh + 2);
    // kWidth - 10 = 190 is the strip's first column, as ScrollWidth is 10; 189 selects row 1,
    // which shows item 2 + 1 = 3.
    EXPECT_EQ(selects, 1);
    ClickAt(kWidth - 11, lh + 2);
    EXPECT_EQ(list.ItemIndex(), 3);
    EXPECT_EQ(selects, 2);
}

TEST_F(ListBox, AClickBelowTheLastItemSelectsPastTheItemsAndColoursNoRow)
{
    // Three items, then a click on row 4: index 4 is past the items, yet OnSelect still runs.
    list.SetItems(Numbered(3));
    list.SetSelectColor(clGreen);
    ClickAt(40, 4 * lh + 3);
    EXPECT_EQ(list.ItemIndex(), 4);
    EXPECT_EQ(selects, 1);
    // MouseLeave drops the hover row so that each row shows its own fill.
    list.MouseLeave();
    for (int row = 0; row < kPage; ++row)
        EXPECT_EQ(RowColour(row), kNavy) << row;
}

TEST_F(ListBox, DraggingTheStripScrollsInWholeStepsAndCarriesTheRest)
{
    // range is the number of offsets beyond 0. Each row of scroll takes step pixels of drag, the
    // height divided by twice the range: with a height of 126, 126 / 30 = 4.
    const int range = 20 - kPage;
    const int step = std::max(Height() / (2 * range), 1);
    const int x = kWidth - 3;
    Press(x, 10);
    // Three steps plus one pixel scroll three rows and carry the extra pixel.
    Move(x, 10 + 3 * step + 1);
    EXPECT_EQ(list.GetItemOfs(), 3);
    Move(x, 10 + 4 * step - 1); // the carried pixel makes no whole step yet
    EXPECT_EQ(list.GetItemOfs(), 3);
    Move(x - 20, 10 + 9 * step); // off the strip: no scrolling, but it counts
    EXPECT_EQ(list.GetItemOfs(), 3);
    // Back on the strip at the same height, the distance moved off it is applied at once: the
    // offset jumps from 3 to 9.
    Move(x, 10 + 9 * step);
    EXPECT_EQ(list.GetItemOfs(), 9);
    // Far beyond either end the offset clamps to the range and to 0.
    Move(x, 10 + 40 * step);
    EXPECT_EQ(list.GetItemOfs(), range);
    Move(x, 10 - 40 * step);
    EXPECT_EQ(list.GetItemOfs(), 0);
    Move(x, 10 - 39 * step); // overshooting the top costs nothing on the way back
    EXPECT_EQ(list.GetItemOfs(), 1);

    // After the release, moves no longer scroll or select.
    Release(x, 10);
    Move(x, 10 + 20 * step);
    EXPECT_EQ(list.GetItemOfs(), 1);
    EXPECT_EQ(list.ItemIndex(), -1);
}

TEST_F(ListBox, ADragOnAListThatFitsMovesAtMostOneRowWhenItFitsExactly)
{
    const int x = kWidth - 3;
    // Five items fill the whole rows, yet the right-button drag still moves one row, into the half
    // row, and a second move adds nothing; with two items no drag moves at all.
    list.SetItems(Numbered(kPage));
    Press(x, 0, mbRight);
    Move(x, Height() / 2);
    EXPECT_EQ(list.GetItemOfs(), 1);
    Move(x, Height());
    EXPECT_EQ(list.GetItemOfs(), 1);
    Release(x, Height());

    list.SetItems(Numbered(2));
    Press(x, 0);
    Move(x, Height());
    EXPECT_EQ(list.GetItemOfs(), 0);
}

TEST_F(ListBox, TheWheelScrollsOneRowATurnWithinTheItems)
{
    list.SetItemIndex(1);
    // Only the sign of the delta counts: -1 and -480 each scroll one row down, and 0 scrolls one
    // row up.
    Wheel(-1);
    EXPECT_EQ(list.GetItemOfs(), 1);
    Wheel(-480);
    EXPECT_EQ(list.GetItemOfs(), 2);
    Wheel(0);
    EXPECT_EQ(list.GetItemOfs(), 1);
    // Thirty steps either way clamp at 15 and at 0, and the wheel never changes ItemIndex.
    Wheel(-120, 30);
    EXPECT_EQ(list.GetItemOfs(), 20 - kPage);
    Wheel(120, 30);
    EXPECT_EQ(list.GetItemOfs(), 0);
    Wheel(-120);
    EXPECT_EQ(list.GetItemOfs(), 1);
    EXPECT_EQ(list.ItemIndex(), 1);

    list.SetItems(Numbered(3));
    Wheel(-120);
    EXPECT_EQ(list.GetItemOfs(), 0);
}

// Scrolled to the end, fewer items must not leave the view below them with
// nothing drawn: the view comes back as far as the wheel would allow.
TEST_F(ListBox, FewerItemsKeepTheViewWithinThem)
{
    // Each count starts from the view scrolled to 15; the expected offset is 0 when the items fit,
    // otherwise at most count - kPage, so 17 items give 12.
    const struct {
        int count;
        int itemOfs;
    } cases[] = {{3, 0}, {0, 0}, {kPage, 0}, {17, 17 - kPage}, {20, 20 - kPage}, {30, 20 - kPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        list.SetItems(Numbered(20));
        Wheel(-120, 30);
        ASSERT_EQ(list.GetItemOfs(), 20 - kPage);
        list.SetItems(Numbered(c.count));
        EXPECT_EQ(list.GetItemOfs(), c.itemOfs);
        // The top row shows its item's text.
        EXPECT_EQ(TextBox(0, lh).isEmpty(), c.count == 0);
    }
}

TEST_F(ListBox, SettingItemIndexScrollsItIntoViewAndIgnoresIndicesPastTheItems)
{
    // 12 lands on the last whole row, offset 12 - 5 + 1 = 8; 9 is already in view so nothing
    // scrolls; 3, above the view, scrolls to the top row.
    list.SetItemIndex(12);
    EXPECT_EQ(list.ItemIndex(), 12);
    EXPECT_EQ(list.GetItemOfs(), 12 - kPage + 1); // on the last whole row
    list.SetItemIndex(9);
    EXPECT_EQ(list.GetItemOfs(), 12 - kPage + 1);
    list.SetItemIndex(3);
    EXPECT_EQ(list.GetItemOfs(), 3); // on the top row
    // 20 is past the twenty items and ignored; -1 clears the index and scrolls to the top; -7 is
    // stored unchanged. None of this calls OnSelect.
    list.SetItemIndex(20);
    EXPECT_EQ(list.ItemIndex(), 3);
    list.SetItemIndex(-1);
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.GetItemOfs(), 0);
    list.SetItemIndex(-7);
    EXPECT_EQ(list.ItemIndex(), -7);
    EXPECT_EQ(selects, 0);
}

TEST_F(ListBox, ARowHeightOfZeroOrLessIsTakenAsOnePixel)
{
    const int textHeight = QFontMetrics(list.Font()->ToQFont()).height();
    // A correction of minus the text height gives a row height of 0 and the second one gives -9;
    // both are taken as one pixel, so the page equals the height in pixel rows.
    for (int correct : {-textHeight, -textHeight - 9}) {
        SCOPED_TRACE(correct);
        list.SetLineHeightCorrect(correct);
        EXPECT_EQ(list.LineHeight(), 1);
        EXPECT_EQ(list.Page(), Height());

        Wheel(-120);
        EXPECT_EQ(list.GetItemOfs(), 0); // all twenty items fit
        ClickAt(40, 7);
        EXPECT_EQ(list.ItemIndex(), 7);
        std::uint16_t key = VK_NEXT;
        list.KeyDown(key, {});
        EXPECT_EQ(list.ItemIndex(), 19);
        Press(kWidth - 3, 0);
        Move(kWidth - 3, Height());
        Release(kWidth - 3, Height());

        // Painting takes the same height: each item has its own pixel line
        // from the top down, the selected one in the select colour, and with
        // every item in view there is no strip.
        const QImage image = Snapshot(list);
        // x 150 lies right of every item's text, so only the row fill shows there.
        const int rightOfText = 150;
        EXPECT_EQ(image.pixel(rightOfText, 18), kNavy);
        EXPECT_EQ(image.pixel(rightOfText, 19), kGreen);
        EXPECT_EQ(image.pixel(rightOfText, 20), kNavy);
        EXPECT_EQ(image.pixel(kWidth - 5, 19), kGreen);
    }
}

TEST_F(ListBox, PaintsTheSelectedRowAndTheHoverRowInTheirColours)
{
    list.SetItemIndex(2);
    list.MouseLeave();
    EXPECT_EQ(RowColour(0), kNavy);
    EXPECT_EQ(RowColour(2), kGreen);

    // The hover band leaves out the row's first and last pixel lines.
    struct Case {
        int y;
        bool hover;
    } cases[] = {{lh, false}, {lh + 1, true}, {2 * lh - 2, true}, {2 * lh - 1, false}};
    for (const Case& c : cases) {
        Move(40, c.y);
        EXPECT_EQ(RowColour(1), c.hover ? kBlue : kNavy) << c.y;
    }
    // Hover wins over selection, also with the pointer over the strip.
    Move(kWidth - 3, 2 * lh + 5);
    // The pointer over the strip at row 2 still makes row 2 the hover row, painted over its
    // selection.
    EXPECT_EQ(RowColour(2), kBlue);
    list.MouseLeave();
    EXPECT_EQ(RowColour(2), kGreen);

    // The wheel moves the items under a hover row that stays put.
    Move(40, lh + 5);
    // After a wheel step row 1 still hovers, now over item 2, and row 2 shows item 3 in the fill;
    // once the pointer leaves, row 1 shows item 2's selection colour.
    Wheel(-120);
    EXPECT_EQ(RowColour(1), kBlue);
    EXPECT_EQ(RowColour(2), kNavy);
    list.MouseLeave();
    EXPECT_EQ(RowColour(1), kGreen);
}

TEST_F(ListBox, TheStripShowsOnlyWhenTheItemsDoNotFit)
{
    const int stripX = kWidth - 4;
    struct Case {
        int count;
        bool strip;
    } cases[] = {{0, false}, {kPage, false}, {kPage + 1, true}, {20, true}};
    for (const Case& c : cases) {
        list.SetItems(Numbered(c.count));
        const QImage image = Snapshot(list);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(image.pixel(stripX, Height() / 2), c.strip ? kRed : kNavy);
        // At kWidth - 10 the strip's border is black when the strip is drawn and the fill
        // otherwise; the frame is black in every case.
        EXPECT_EQ(image.pixel(kWidth - 10, Height() / 2), c.strip ? kBlack : kNavy) << "strip's left edge";
        EXPECT_EQ(image.pixel(kWidth / 2, 0), kBlack) << "frame";
        EXPECT_EQ(image.pixel(kWidth / 2, Height() - 1), kBlack) << "frame";
    }
}

TEST_F(ListBox, AlignmentsPlaceTheTextAsMeasuredInTheControlsFont)
{
    list.SetItems(Numbered(3));
    list.SetTextOfs(30);
    // The text width is measured in the control's font; each check requires the white pixels to
    // lie between x and x + tw.
    const int tw = QFontMetrics(list.Font()->ToQFont()).horizontalAdvance("Item 0");
    struct Case {
        TAlignment align;
        int x;
    } cases[] = {
        {taLeftJustify, 30},
        {taRightJustify, kWidth - tw - 5}, // TextOfs does not count
        {taCenter, (kWidth - tw) / 2},
    };
    for (const Case& c : cases) {
        list.SetTextAlign(c.align);
        const QRect text = TextBox(0, lh);
        SCOPED_TRACE(c.align);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_GE(text.left(), c.x);
        EXPECT_LT(text.right(), c.x + tw);
    }
}

TEST_F(ListBox, FocusLossHidesTheListOnlyWhenAskedTo)
{
    int exits = 0;
    list.SetOnExit(TNotifyEvent([&](TObject*) { ++exits; }));
    // A kill-focus message sent straight to WndProc: without LostFocusHide the list stays visible
    // and OnExit runs once.
    TLMessage loss{LM_KILLFOCUS, 0};
    list.WndProc(loss);
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(exits, 1);

    // With LostFocusHide the same message hides the list, with no OnExit or OnHide call.
    list.LostFocusHide = true;
    list.WndProc(loss);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(hides, 0);
}

TEST_F(ListBox, APressTakesTheFocusAndLosingItToAnotherControlHidesTheList)
{
    QLineEdit other(&window);
    other.show();
    window.activateWindow();
    // Qt moves focus only within the active window, so the window is activated before the press.
    QApplication::setActiveWindow(&window);
    list.LostFocusHide = true;

    // A real mouse event, unlike the direct handler calls, goes through the widget's focus
    // handling.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 5), QPointF(60, 25), Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(&list, &press);
    EXPECT_TRUE(list.hasFocus());
    other.setFocus();
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(hides, 0);
}

TEST_F(ListBox, SettersRepaintOnlyOnARealChange)
{
    PaintCounter paints(&list);
    const std::function<void()> changes[] = {
        [&] { list.SetBorderColor(clRed); },
        [&] { list.SetScrollColor(clBlue); },
        [&] { list.SetCcrollWidth(12); },
        [&] { list.SetSelectColor(clBlue); },
        [&] { list.SetLineHeightCorrect(6); },
        [&] { list.SetTextOfs(7); },
        [&] { list.SetTextAlign(taCenter); },
        [&] { list.SetItemIndex(3); },
    };
    for (const auto& change : changes) {
        // Each change is applied twice: the first changes the value and repaints once, the second
        // sets the same value and must not repaint.
        EXPECT_EQ(paints.PaintsAfter(change), 1);
        EXPECT_EQ(paints.PaintsAfter(change), 0);
    }
    // The cursor colour is stored without a repaint, and setting the items already held repaints
    // nothing.
    EXPECT_EQ(paints.PaintsAfter([&] { list.SetCursorColor(clGreen); }), 0);
    EXPECT_EQ(list.CursorColor(), clGreen);
    EXPECT_EQ(paints.PaintsAfter([&] { list.SetItems(list.Items()); }), 0);

    // Items are copied, never kept.
    TStringList mine = Numbered(2);
    // A different item list repaints; the list box copies it, so adding to mine later changes
    // nothing, and ItemIndex 3 is kept though only two items remain.
    EXPECT_EQ(paints.PaintsAfter([&] { list.SetItems(mine); }), 1);
    mine.Add("more");
    EXPECT_EQ(list.Items().Count(), 2);
    EXPECT_EQ(list.ItemIndex(), 3); // not adjusted to the new items
}

} // namespace

// A form built by Qt's tools (QUiLoader, uic's code) writes Items as a
// QStringList. This program links the list box alone, as a program that
// uses only it does, so the conversion must come with the list box.
TEST(ListBoxItems, TakeAQStringListAsQtsFormToolsWriteIt)
{
    TVListBox list(nullptr);
    // setProperty returns false for a name that is not a declared property, so true means Items
    // exists and accepted the QStringList.
    ASSERT_TRUE(list.setProperty("Items", QStringList{QStringLiteral("one"), QStringLiteral("zwei")}));
    ASSERT_EQ(list.Items().Count(), 2);
    EXPECT_EQ(list.Items()[1], "zwei");
}
