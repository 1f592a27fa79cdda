/*
 * Drives a TVEdit on a shown window through real Qt events and paints, then checks its state with
 * Render and EditText and its pixels with Snapshot. The Edit fixture sizes the control and gives
 * it a teal enter colour and a Verdana font. It derives every expected position from that font's
 * QFontMetrics: the centred origin, each character cell's left edge with each character measured
 * alone, and a probe point in the top row of a cell. Mouse helpers send press, move and release at
 * mid-height, while Enter and Leave also run the event loop. Each test then compares what the
 * metrics predict with cell colours and the ink's bounding box.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "EditProbe.h"
#include "WidgetProbe.h"
#include "vedit.h"

namespace {

// QRgb of a library colour, so expected colours can be compared directly with pixels read from a
// Snapshot image.
QRgb Rgb(TGraphicsColor color)
{
    return ToQColor(color).rgb();
}

// The edit in a proportional font, so every character has its own width,
// with colours that tell every kind of cell apart.
class Edit : public testing::Test {
protected:
    // Edit size that every expected position derives from: CentredLeft and CentredTop centre in
    // it, the scrolling tests measure cells against kWidth, and Mouse sends every event at half of
    // kHeight.
    static constexpr int kWidth = 204;
    static constexpr int kHeight = 30;

    // Bounds, colours and font are set before show; processEvents then lets the show, activation
    // and first paint settle before a test measures or sends input.
    void SetUp() override
    {
        window.resize(300, 100);
        edit.SetBounds(10, 10, kWidth, kHeight);
        edit.SetColorEnter(clTeal);
        edit.Font()->SetName("Verdana");
        edit.Font()->SetColor(clWhite);
        edit.Font()->SetHeight(-19);
        window.show();
        window.activateWindow();
        QApplication::processEvents();
    }

    // Built from the edit's own font on each call, so the fixture's positions follow whatever font
    // the control holds at the time.
    QFontMetrics Metrics() const { return QFontMetrics(edit.Font()->ToQFont()); }
    int WidthOf(const std::string& text) const { return Metrics().horizontalAdvance(QString::fromStdString(text)); }
    // Character at a 1-based index counted in UTF-8 characters, not bytes, as UTF8Copy and
    // UTF8Length count them.
    std::string Character(int index) const { return UTF8Copy(edit.EditText().FText, index, 1); }
    // Where the whole stored text starts when it fits: centred both ways.
    int CentredLeft() const { return (kWidth - WidthOf(edit.EditText().FText)) / 2; }
    // Integer division rounds down: with a metrics height of 23 the top is (30 - 23) / 2 = 3.
    int CentredTop() const { return (kHeight - Metrics().height()) / 2; }

    // Left edges of the characters from `first`, drawn from `left`, each
    // measured alone.
    std::vector<int> CellLefts(int left, int first = 1) const
    {
        std::vector<int> lefts;
        const int length = UTF8Length(edit.EditText().FText);
        // Each cell starts where the previous one ended, adding that character's width measured
        // alone, so kerning between neighbours is not counted; entry 0 belongs to character first.
        // With left 10 and widths 8 and 6 the lefts are 10, 18, 24.
        for (int x = left, index = first; index <= length; x += WidthOf(Character(index)), ++index)
            lefts.push_back(x);
        return lefts;
    }
    int CellMiddle(int index, int left, int first = 1) const
    {
        // index must be at least first, since entry index - first is its cell; the middle stays
        // clear of both boundaries, where a press's tie rule would apply.
        return CellLefts(left, first)[index - first] + WidthOf(Character(index)) / 2;
    }

    // The colour of a cell's top row, above every glyph of these texts.
    QRgb CellColour(const QImage& image, int index, int left, int first = 1) const
    {
        // The probe row is always the centred top, so this fits only text left at vlVCenter with
        // OfsY 0.
        return image.pixel(CellMiddle(index, left, first), CentredTop());
    }

    // sendEvent delivers synchronously, so the control's press, move and release handlers have run
    // when it returns.
    void Send(QEvent&& event) { QCoreApplication::sendEvent(&edit, &event); }
    void Mouse(QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF at(x, kHeight / 2);
        // A release holds no button; a press and a move hold the given one, left for MoveTo, and a
        // move names no triggering button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        Send(QMouseEvent(type, at, edit.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
            Qt::NoModifier));
    }
    void Press(int x, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, x, button); }
    void MoveTo(int x) { Mouse(QEvent::MouseMove, x); }
    void Release(int x, Qt::MouseButton button = Qt::LeftButton) { Mouse(QEvent::MouseButtonRelease, x, button); }
    // The control answers enter and leave from the event loop.
    void Enter()
    {
        // The local point lies inside the edit; afterwards the tests read only the background
        // colour and the enter counter.
        Send(QEnterEvent(QPointF(5, 15), QPointF(15, 25), QPointF(15, 25)));
        QApplication::processEvents();
    }
    void Leave()
    {
        Send(QEvent(QEvent::Leave));
        QApplication::processEvents();
    }

    // With the sample text centred, x 5 at mid-height is left of its first cell, so it shows the
    // fill, not ink.
    QRgb Background() { return Snapshot(edit).pixel(5, kHeight / 2); }

    // The bounding box of the pixels inside the edit's shape that differ from
    // the background.
    QRect InkBox(QRgb background)
    {
        // Only pixels inside the mask count, so the area cut away by the control's shape is never
        // taken for ink; with no differing pixel the box stays an empty QRect, which the
        // blank-text tests expect.
        const QImage image = Snapshot(edit);
        const QRegion shape = edit.mask();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (shape.contains(QPoint(x, y)) && image.pixel(x, y) != background)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    // window is declared first, so it is constructed before the edit that takes it as parent; as
    // the Qt parent it deletes the edit, so the fixture never does.
    QWidget window;
    TVEdit& edit = *new TVEdit(&window);
};

// A second edit on a fresh owner, untouched by SetUp, shows the values as constructed. In Render's
// output the bracketed character is the cursor, and in the drag tests a braced span is the
// selection.
TEST_F(Edit, StartsWithItsInitialValues)
{
    QWidget owner;
    TVEdit fresh(&owner);
    EXPECT_EQ(fresh.Parent(), &owner);
    EXPECT_EQ(QSize(fresh.Width(), fresh.Height()), QSize(170, 30));
    EXPECT_EQ(fresh.BevelOuter(), bvNone);
    EXPECT_EQ(fresh.ColorLeave(), clSkyBlue);
    EXPECT_EQ(fresh.ColorEnter(), clHighlight);
    EXPECT_EQ(fresh.ColorCursor(), clYellow);
    EXPECT_EQ(fresh.ColorSelection(), clBlue);
    EXPECT_EQ(fresh.ColorEditor(), clAqua);
    EXPECT_TRUE(fresh.ColorHL());
    EXPECT_EQ(fresh.Font()->Name(), "Courier New");
    EXPECT_EQ(fresh.Font()->Size(), 14);
    EXPECT_EQ(fresh.Font()->Style(), TFontStyles(fsBold));
    EXPECT_NE(fresh.Font(), fresh.TWinControl::Font()) << "the edit's own font, not the inherited one";
    EXPECT_EQ(fresh.GetText(), "Sample Text");
    EXPECT_EQ(fresh.HAlign(), vlHCenter);
    EXPECT_EQ(fresh.VAlign(), vlVCenter);
    EXPECT_EQ(fresh.OfsX(), 0);
    EXPECT_EQ(fresh.OfsY(), 0);
    EXPECT_TRUE(fresh.ModeInsert());
    EXPECT_FALSE(fresh.EditorMode());
    EXPECT_EQ(fresh.AngleRoundX(), 20);
    EXPECT_EQ(fresh.AngleRoundY(), 20);
    EXPECT_TRUE(fresh.AngleRoundLeftTop() && fresh.AngleRoundLeftBottom() && fresh.AngleRoundRightTop()
        && fresh.AngleRoundRightBottom());
    EXPECT_EQ(Render(fresh.EditText()), "[S]ample Text");
}

TEST_F(Edit, SettersRepaintOnlyOnAChange)
{
    // Every call sets the value already held, so none may schedule a paint; processEvents flushes
    // pending updates before the count is read.
    PaintCounter paints(&edit);
    edit.SetColorLeave(clSkyBlue);
    edit.SetHAlign(vlHCenter);
    edit.SetOfsX(0);
    edit.SetText("Sample Text");
    edit.SetFont(edit.Font());
    edit.SetEditorMode(false);
    edit.SetModeInsert(false);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);

    TFont font;
    font.SetName("Verdana");
    font.SetHeight(-12);
    // A font that differs is copied into the edit's own font object, which costs exactly one
    // repaint.
    edit.SetFont(&font);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
    EXPECT_EQ(edit.Font()->Height(), -12) << "the font's attributes are copied";
    EXPECT_NE(edit.Font(), &font);

    edit.Font()->SetColor(clRed);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 2) << "a change of the font itself repaints";
}

TEST_F(Edit, RestsCentredOnTheLeaveColourAndFollowsThePointer)
{
    const QRgb leave = Rgb(clSkyBlue);
    const QRgb enter = Rgb(clTeal);
    EXPECT_EQ(Background(), leave);

    // Drawn one character at a time: the ink ends where the last character's
    // ends, measured from its own cell.
    const QRect ink = Metrics().tightBoundingRect(QString::fromStdString(edit.EditText().FText));
    const QRect box = InkBox(leave);
    const int left = CentredLeft();
    const int baseline = CentredTop() + Metrics().ascent();
    EXPECT_NEAR(box.left(), left + Metrics().tightBoundingRect("S").left(), 1);
    // Entry 10 is the cell of the eleventh and last character, the final t.
    EXPECT_NEAR(box.right(), CellLefts(left)[10] + Metrics().tightBoundingRect("t").right(), 1);
    EXPECT_NEAR(box.top(), baseline + ink.top(), 1);
    EXPECT_NEAR(box.bottom(), baseline + ink.bottom(), 1);

    int enters = 0, leaves = 0;
    edit.SetOnMouseEnterProc(TNotifyEvent([&](TObject*) { ++enters; }));
    edit.SetOnMouseLeaveProc(TNotifyEvent([&](TObject*) { ++leaves; }));
    Enter();
    EXPECT_EQ(Background(), enter);
    EXPECT_EQ(InkBox(enter), box) << "hovering moves no text";
    Leave();
    EXPECT_EQ(Background(), leave);

    // With ColorHL off the fill stays on the leave colour, yet both handlers still run, which the
    // counts of two check.
    edit.SetColorHL(false);
    Enter();
    EXPECT_EQ(Background(), leave);
    Leave();
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(leaves, 2);
}

TEST_F(Edit, APressEntersEditorModeWithTheCursorOnThePressedCharacter)
{
    const int left = CentredLeft();
    // The middle of the third cell is the m, where the cursor must land.
    Press(CellMiddle(3, left));
    EXPECT_TRUE(edit.EditorMode());
    EXPECT_EQ(Render(edit.EditText()), "Sa[m]ple Text");

    const QImage image = Snapshot(edit);
    // All eleven cells are filled: the cursor's in the cursor colour, each other in the editor
    // colour.
    for (int index = 1; index <= 11; ++index)
        EXPECT_EQ(CellColour(image, index, left), Rgb(index == 3 ? clYellow : clAqua)) << index;
    // Two pixels before the text and one past its end keep the leave colour, so the cell fill
    // covers the text alone.
    EXPECT_EQ(image.pixel(left - 2, CentredTop()), Rgb(clSkyBlue)) << "no cell before the text";
    EXPECT_EQ(image.pixel(CellLefts(left)[10] + WidthOf("t") + 1, CentredTop()), Rgb(clSkyBlue)) << "none after it";
}

TEST_F(Edit, APressBesideTheTextPutsTheCursorOnItsNearestEnd)
{
    const int left = CentredLeft();
    const int right = left + WidthOf("Sample Text");
    // Each x is relative to the centred text: left minus 3 and right plus 3 lie outside it, left
    // and right fall on its ends.
    const struct {
        int x;
        const char* shown;
    } cases[] = {
        {left - 3, "[S]ample Text"},
        {right + 3, "Sample Tex[t]"},
        {left, "[S]ample Text"},
        // A boundary belongs to both characters; the right-hand one wins.
        {left + WidthOf("S"), "S[a]mple Text"},
        {right, "Sample Tex[t]"},
    };
    for (const auto& c : cases) {
        // Each press is released before the next, so no drag carries into the following case.
        Press(c.x);
        Release(c.x);
        EXPECT_EQ(Render(edit.EditText()), c.shown) << c.x - left;
    }
}

TEST_F(Edit, DraggingSelectsFromTheCursorsPreviousPosition)
{
    const int left = CentredLeft();
    // Press on 3 and move to 6: the span covers 3 to 6 with the cursor on 6.
    Press(CellMiddle(3, left));
    MoveTo(CellMiddle(6, left));
    EXPECT_EQ(Render(edit.EditText()), "Sa{mpl[e]} Text");
    // The span is rebuilt from where the cursor was before this move, 6, not from the press at 3,
    // so it now covers 5 and 6.
    MoveTo(CellMiddle(5, left));
    EXPECT_EQ(Render(edit.EditText()), "Samp{[l]e} Text");

    Release(CellMiddle(5, left));
    MoveTo(CellMiddle(9, left));
    EXPECT_EQ(Render(edit.EditText()), "Samp{[l]e} Text") << "the release keeps the selection and ends the drag";
    const QImage image = Snapshot(edit);
    for (int index = 1; index <= 11; ++index) {
        // Character 5 is inside the braces yet takes the cursor colour: in its cell the cursor
        // wins over the selection.
        const TGraphicsColor expected = index == 5 ? clYellow : index == 6 ? clBlue : clAqua;
        EXPECT_EQ(CellColour(image, index, left), Rgb(expected)) << index;
    }

    Press(CellMiddle(2, left), Qt::RightButton);
    EXPECT_EQ(Render(edit.EditText()), "S[a]mple Text") << "any press clears the selection";
    MoveTo(CellMiddle(4, left));
    EXPECT_EQ(Render(edit.EditText()), "S[a]mple Text") << "only the left button drags";
    Release(CellMiddle(4, left), Qt::RightButton);
}

TEST_F(Edit, LosingTheFocusLeavesEditorModeSilently)
{
    // A second focusable widget in the same window, there to take the focus away from the edit.
    QWidget other(&window);
    other.setFocusPolicy(Qt::StrongFocus);
    other.show();
    int textChanges = 0;
    edit.SetOnTextChangeProc(TNotifyEvent([&](TObject*) { ++textChanges; }));
    const int left = CentredLeft();
    Press(CellMiddle(2, left));
    Release(CellMiddle(2, left));
    ASSERT_TRUE(edit.hasFocus());

    // The focus change is delivered through the event loop; afterwards editor mode is off with no
    // text-change call, the cursor keeps its place, and every cell shows the leave colour.
    other.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(edit.EditorMode());
    EXPECT_EQ(textChanges, 0);
    EXPECT_EQ(Render(edit.EditText()), "S[a]mple Text");
    const QImage image = Snapshot(edit);
    for (int index = 1; index <= 11; ++index)
        EXPECT_EQ(CellColour(image, index, left), Rgb(clSkyBlue)) << index;
}

TEST_F(Edit, AlignmentsAndOffsetsPlaceTheText)
{
    const int w = WidthOf("Sample Text");
    const int h = Metrics().height();
    // Each row lists alignments, offsets and the rectangle GetOutParam must give: the aligned
    // position plus the offset, with the width and height of the whole text. With vlVBottom and
    // OfsY -2, top is 30 - h - 2.
    const struct {
        TVLHAlign hAlign;
        TVLVAlign vAlign;
        int ofsX, ofsY;
        int left, top;
    } cases[] = {
        {vlHLeft, vlVTop, 0, 0, 0, 0},
        {vlHLeft, vlVBottom, 7, -2, 7, kHeight - h - 2},
        {vlHCenter, vlVCenter, -5, 3, (kWidth - w) / 2 - 5, (kHeight - h) / 2 + 3},
        {vlHRight, vlVTop, 0, -1, kWidth - w, -1},
        // The offset is added for every alignment: the text ends beyond the box.
        {vlHRight, vlVCenter, 10, 0, kWidth - w + 10, (kHeight - h) / 2},
    };
    for (const auto& c : cases) {
        edit.SetHAlign(c.hAlign);
        edit.SetVAlign(c.vAlign);
        edit.SetOfsX(c.ofsX);
        edit.SetOfsY(c.ofsY);
        int lft = 0, tp = 0, wdt = 0, hgt = 0;
        edit.GetOutParam(lft, tp, wdt, hgt);
        EXPECT_EQ(QRect(lft, tp, wdt, hgt), QRect(c.left, c.top, w, h)) << c.hAlign << " " << c.vAlign;
    }

    // Only whole characters left of the right edge are drawn: of the text
    // pushed 10 pixels out, the last ones stay away.
    const std::vector<int> lefts = CellLefts(kWidth - w + 10);
    int firstMissing = 1;
    // Stops at the first character whose cell would not end left of kWidth; the assert makes sure
    // the pushed text has one.
    while (firstMissing <= 11 && lefts[firstMissing - 1] < kWidth - WidthOf(Character(firstMissing)))
        ++firstMissing;
    ASSERT_LE(firstMissing, 11);
    // All ink must lie left of that character's cell, so neither it nor any character after it is
    // drawn.
    EXPECT_LT(InkBox(Rgb(clSkyBlue)).right(), lefts[firstMissing - 1]);
}

// Offsets as far as the numbers go place the text at the ends of the range,
// where nothing of it shows and a press finds the nearest end.
TEST_F(Edit, OffsetsAtTheEndsOfTheRangePlaceTheTextThereWithoutWrapping)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const int h = Metrics().height();
    const int length = UTF8Length(edit.EditText().FText);
    // With OfsY kMax, adding any aligned position would overflow, and the top is expected to stay
    // kMax; with kMin the non-negative aligned position is added exactly, e.g. kMin + (30 - h) / 2
    // when centred.
    const struct {
        TVLVAlign vAlign;
        int ofsY, top;
    } vertical[] = {{vlVTop, kMax, kMax}, {vlVCenter, kMax, kMax}, {vlVBottom, kMax, kMax}, {vlVTop, kMin, kMin},
        {vlVCenter, kMin, kMin + (kHeight - h) / 2}, {vlVBottom, kMin, kMin + kHeight - h}};
    const QRgb background = Background();
    for (TVLHAlign hAlign : {vlHLeft, vlHCenter, vlHRight}) {
        for (const auto& v : vertical) {
            for (int ofsX : {kMax, kMin}) {
                SCOPED_TRACE(testing::Message() << hAlign << " " << v.vAlign << " " << ofsX << " " << v.ofsY);
                edit.SetHAlign(hAlign);
                edit.SetVAlign(v.vAlign);
                edit.SetOfsX(ofsX);
                edit.SetOfsY(v.ofsY);
                int lft = 0, tp = 0, wdt = 0, hgt = 0;
                edit.GetOutParam(lft, tp, wdt, hgt);
                // Horizontally the left is the offset itself for all three alignments at both
                // extremes.
                EXPECT_EQ(lft, ofsX);
                EXPECT_EQ(tp, v.top);
                // With the text at kMax every point of the control is left of it, so the press
                // lands on character 1; at kMin everything is right of it, so the cursor goes to
                // the last character, length.
                Press(kWidth / 2);
                MoveTo(kWidth / 3);
                Release(kWidth / 3);
                EXPECT_TRUE(InkBox(background).isEmpty());
                EXPECT_EQ(edit.EditText().CursorX, ofsX == kMax ? 1 : length);
            }
        }
    }
}

// Past the control's width a text is placed alike however much longer it
// is, so painting and the hit test measure no more of it than that.
TEST_F(Edit, ALongTextStartsAtTheOffsetWhateverItsAlignment)
{
    // Ten-character pieces are appended until the text has 300 bytes, far wider than the edit.
    std::string text;
    while (text.size() < 300)
        text += "Wide text ";
    edit.SetText(QString::fromStdString(text));
    for (TVLHAlign align : {vlHLeft, vlHCenter, vlHRight}) {
        for (int ofs : {-15, 15}) {
            edit.SetHAlign(align);
            edit.SetOfsX(ofs);
            int lft = 0, tp = 0, wdt = 0, hgt = 0;
            edit.GetOutParam(lft, tp, wdt, hgt);
            EXPECT_EQ(lft, ofs) << align;
            EXPECT_EQ(wdt, WidthOf(text)) << "the whole text is measured";

            // The edit is painted before the press, as in the other hit tests, and the cursor must
            // land on the fifth character measured from the offset.
            Snapshot(edit);
            Press(CellMiddle(5, ofs));
            Release(CellMiddle(5, ofs));
            EXPECT_EQ(edit.EditText().CursorX, 5) << align << " " << ofs;
        }
    }
}

TEST_F(Edit, AWideTextScrollsOnlyInEditorModeToKeepTheCursorWhole)
{
    edit.SetText("The quick brown fox jumps over the lazy dog");
    // 43 characters; End puts the cursor on cell 44, one past the text, so eight Lefts reach 36,
    // the l of lazy.
    const int length = 43;
    ASSERT_GT(WidthOf(edit.EditText().FText), kWidth);
    // Wider than the box: it starts at the offset whatever the alignment.
    edit.SetOfsX(12);
    // The ink's left is checked against 12 plus the left bearing of T, within a pixel.
    EXPECT_NEAR(InkBox(Rgb(clSkyBlue)).left(), 12 + Metrics().tightBoundingRect("T").left(), 1);
    edit.SetOfsX(0);

    edit.SetEditorMode(true);
    SendKeys(edit, "<End><Left><Left><Left><Left><Left><Left><Left><Left>");
    const int cursor = edit.EditText().CursorX;
    ASSERT_EQ(Character(cursor), "l");
    // The first character from which the stretch up to the cursor fits with
    // room for the cursor's character.
    int first = cursor;
    while (first > 1
        && WidthOf(UTF8Copy(edit.EditText().FText, first - 1, cursor - first + 2)) <= kWidth - WidthOf("l"))
        --first;
    ASSERT_GT(first, 1);

    const QImage image = Snapshot(edit);
    // Cells are measured from x 0 with first as origin: after scrolling, character first sits at
    // the control's left edge.
    EXPECT_EQ(CellColour(image, first, 0, first), Rgb(clAqua)) << "character " << first << " at the left edge";
    EXPECT_EQ(CellColour(image, cursor, 0, first), Rgb(clYellow));
    // last grows while the next cell still ends left of kWidth, so it ends on the last whole
    // character shown.
    int last = cursor;
    const std::vector<int> lefts = CellLefts(0, first);
    while (last < length && lefts[last + 1 - first] < kWidth - WidthOf(Character(last + 1)))
        ++last;
    // Just past the last whole cell the leave colour shows: the character cut by the right edge is
    // not drawn.
    EXPECT_EQ(image.pixel(lefts[last - first] + WidthOf(Character(last)), CentredTop()), Rgb(clSkyBlue))
        << "nothing after the last whole character";
}

TEST_F(Edit, ACharacterWiderThanTheBoxIsNotDrawnAndStallsNothing)
{
    // A 12-pixel-wide box holding a text of W's; the two Right presses must return and leave no
    // ink.
    edit.SetBounds(10, 10, 12, kHeight);
    edit.SetText("WWW");
    edit.SetEditorMode(true);
    SendKeys(edit, "<Right><Right>");
    EXPECT_TRUE(InkBox(Rgb(clSkyBlue)).isEmpty());
}

TEST_F(Edit, ABlankTextShowsOnlyTheBackgroundAlsoInEditorMode)
{
    // Spaces draw no ink, and in editor mode the cell fills are expected not to show either; the
    // empty text is checked the same way.
    edit.SetText("   ");
    edit.SetEditorMode(true);
    EXPECT_TRUE(InkBox(Rgb(clSkyBlue)).isEmpty());
    edit.SetText("");
    EXPECT_TRUE(InkBox(Rgb(clSkyBlue)).isEmpty());
}

// The press finds the character that is shown under the pointer, also when
// the text is scrolled to keep the cursor in view.
TEST_F(Edit, APressOnAScrolledTextHitsTheCharacterShown)
{
    edit.SetText("The quick brown fox jumps over the lazy dog");
    edit.SetEditorMode(true);
    // End moves the cursor past the last character, so the view scrolls to show the end with room
    // for the cursor cell.
    SendKeys(edit, "<End>");
    int first = UTF8Length(edit.EditText().FText);
    // first is lowered while the stretch from first - 1 to the end fits with a space's width to
    // spare, which gives the character at the left edge after scrolling.
    while (WidthOf(UTF8Copy(edit.EditText().FText, first - 1, 100)) <= kWidth - WidthOf(" "))
        --first;
    ASSERT_GT(first, 10);
    Snapshot(edit);

    // Two pixels from the right edge is beyond the last character shown, so the cursor goes to
    // cell 44, past the end.
    Press(kWidth - 2);
    Release(kWidth - 2);
    EXPECT_EQ(edit.EditText().CursorX, 44) << "right of the text shown: its last cell";
    // The edit is painted again after the press; then the third shown character is pressed,
    // measured from first at x 0.
    Snapshot(edit);
    Press(CellMiddle(first + 2, 0, first));
    EXPECT_EQ(edit.EditText().CursorX, first + 2);
}

} // namespace
