/*
 * Tests how controls built on Qt widgets lay out aligned and anchored children, size labels, and
 * measure and draw text on a canvas. It also tests keyboard focus, how Qt mouse and wheel events
 * become handler calls, Tab order, and how fonts pass down to children. Where layout or focus
 * needs a shown window, the tests set WA_DontShowOnScreen so nothing appears. Probe subclasses of
 * TCustomPanel record which virtual handlers an event reaches. The TabOrder fixture builds a
 * window shaped like the application's test window and walks Tab from one control round to it
 * again.
 */
#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetProbe.h"

#include "TBitmap.h"
#include "TCustomPanel.h"
#include "TLabel.h"

namespace {

// Collects Left, Top, Width and Height into one QRect, so a layout check compares all four at
// once.
QRect Bounds(const TWinControl& control)
{
    return QRect(control.Left(), control.Top(), control.Width(), control.Height());
}

TEST(Layout, AlignedChildrenShareTheClientAreaTopAndBottomFirst)
{
    TPanel panel(nullptr);
    panel.SetBounds(13, 32, 387, 320);
    auto* client = new TPanel(&panel);
    auto* right = new TPanel(&panel);
    auto* bottom = new TPanel(&panel);
    right->SetWidth(24);
    bottom->SetHeight(24);
    client->SetAlign(alClient);
    right->SetAlign(alRight);
    bottom->SetAlign(alBottom);

    // The bottom child is placed first and takes the full width, with its top at 320 - 24 = 296.
    // The right child then gets only the 296 rows above, at 387 - 24 = 363, and the client child
    // fills the 363 by 296 that remain.
    EXPECT_EQ(Bounds(*bottom), QRect(0, 296, 387, 24));
    EXPECT_EQ(Bounds(*right), QRect(363, 0, 24, 296));
    EXPECT_EQ(Bounds(*client), QRect(0, 0, 363, 296));

    // Once shown and resized to 400 by 300, the panel lays its children out again: bottom now
    // starts at 276 and right at 376.
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    panel.show();
    panel.SetBounds(13, 32, 400, 300);
    EXPECT_EQ(Bounds(*right), QRect(376, 0, 24, 276));
    EXPECT_EQ(Bounds(*client), QRect(0, 0, 376, 276));
}

TEST(Layout, AnchoredChildrenFollowTheEdgesTheyAreAnchoredTo)
{
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    parent.setAttribute(Qt::WA_DontShowOnScreen);
    parent.show();
    // The child sits at 10, 20, 30 by 40 in a 200 by 100 parent that then grows by 50 across and
    // 20 down. A right anchor keeps the 160 pixels to the right edge, so left goes to 60. A bottom
    // anchor keeps the 40 below, so bottom goes to 80. Anchors on both sides stretch it, to 80
    // wide or 60 tall.
    struct Case {
        TAnchors anchors;
        QRect after;
    } cases[] = {
        {TAnchors(akTop | akLeft), QRect(10, 20, 30, 40)},
        {TAnchors(akTop | akLeft | akBottom), QRect(10, 20, 30, 60)},
        {TAnchors(akLeft | akBottom), QRect(10, 40, 30, 40)},
        {TAnchors(akTop | akRight), QRect(60, 20, 30, 40)},
        {TAnchors(akLeft | akRight), QRect(10, 20, 80, 40)},
    };
    for (const Case& c : cases) {
        // The parent goes back to 200 by 100 before each child is made, so every child's distances
        // are taken from the same size; each child is destroyed at the end of its pass.
        parent.SetBounds(0, 0, 200, 100);
        TPanel child(&parent);
        child.SetBounds(10, 20, 30, 40);
        child.SetAnchors(c.anchors);
        parent.SetBounds(0, 0, 250, 120);
        EXPECT_EQ(Bounds(child), c.after) << int(c.anchors);
    }
}

// A parent that shrinks below its children and grows back gives each the
// distances it was given, though sizes stopped at zero on the way.
TEST(Layout, AnchoredChildrenKeepTheirDistancesThroughATinyParent)
{
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    parent.setAttribute(Qt::WA_DontShowOnScreen);
    parent.show();
    const QRect designed(10, 20, 30, 40);
    struct Case {
        TAnchors anchors;
        QRect tiny;
        QRect grown;
    } cases[] = {
        {TAnchors(akTop | akLeft), designed, designed},
        {TAnchors(akTop | akLeft | akBottom), QRect(10, 20, 30, 0), QRect(10, 20, 30, 60)},
        {TAnchors(akLeft | akBottom), QRect(10, -75, 30, 40), QRect(10, 40, 30, 40)},
        {TAnchors(akTop | akRight), QRect(-185, 20, 30, 40), QRect(60, 20, 30, 40)},
        {TAnchors(akLeft | akRight), QRect(10, 20, 0, 40), QRect(10, 20, 80, 40)},
        {TAnchors(akLeft | akTop | akRight | akBottom), QRect(10, 20, 0, 0), QRect(10, 20, 80, 60)},
        {TAnchors(akRight | akBottom), QRect(-185, -75, 30, 40), QRect(60, 40, 30, 40)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchors));
        parent.SetBounds(0, 0, 200, 100);
        TPanel child(&parent);
        child.SetBounds(designed.x(), designed.y(), designed.width(), designed.height());
        child.SetAnchors(c.anchors);
        // At 5 by 5 a stretched size would go negative and stops at 0. A child held by its right
        // or bottom edge moves out past the left or top: 5 - 160 - 30 = -185 and 5 - 40 - 40 =
        // -75. Growing to 250 by 120 and back gives the designed distances again, so they are kept
        // and not worked out from the clamped size.
        parent.SetBounds(0, 0, 5, 5);
        EXPECT_EQ(Bounds(child), c.tiny);
        parent.SetBounds(0, 0, 250, 120);
        EXPECT_EQ(Bounds(child), c.grown);
        parent.SetBounds(0, 0, 200, 100);
        EXPECT_EQ(Bounds(child), designed);
    }
}

// Bounds set while the parent has another size are the new distances.
TEST(Layout, BoundsSetOnAResizedParentAreTheNewDistances)
{
    TPanel parent(nullptr);
    parent.SetBounds(0, 0, 200, 100);
    parent.setAttribute(Qt::WA_DontShowOnScreen);
    parent.show();
    TPanel child(&parent);
    child.SetBounds(10, 20, 30, 40);
    child.SetAnchors(TAnchors(akLeft | akTop | akBottom));
    // At a parent height of 30 the child's height, 30 - 20 - 40, stops at 0. Setting it to 50
    // there makes the bottom distance 30 - 70 = -40, so back at 100 the height is 100 - 20 + 40 =
    // 120.
    parent.SetBounds(0, 0, 200, 30);
    child.SetHeight(50);
    parent.SetBounds(0, 0, 200, 100);
    EXPECT_EQ(Bounds(child), QRect(10, 20, 30, 120));
}

TEST(Layout, TheOwnerFreesAControlThatHasNoParent)
{
    auto* owner = new QObject;
    // An owner that is no control shows nothing, but still frees the label.
    QPointer<TWinControl> owned = new TLabel(owner);
    EXPECT_EQ(owned->Parent(), nullptr);
    EXPECT_FALSE(owned->isVisible());
    delete owner;
    // The QPointer goes null only when the label is destroyed, so this shows that deleting the
    // owner deleted it.
    EXPECT_TRUE(owned.isNull());
}

TEST(Label, TakesTheSizeOfItsCaptionUnlessAutoSizeIsOff)
{
    TLabel label(nullptr);
    label.SetBounds(44, 5, 70, 25);
    label.SetCaption(QStringLiteral("VMemo"));
    // With AutoSize on, each font change resizes the label: its width becomes the caption's
    // advance and its height the font's line height, while left and top stay 44 and 5.
    label.Font()->SetHeight(-19);
    label.Font()->SetStyle(fsBold);
    const QFontMetrics metrics(label.Font()->ToQFont());
    EXPECT_EQ(Bounds(label), QRect(44, 5, metrics.horizontalAdvance(QStringLiteral("VMemo")), metrics.height()));

    // With AutoSize off, neither new bounds nor a longer caption change the size.
    label.SetAutoSize(false);
    label.SetBounds(44, 5, 70, 25);
    label.SetCaption(QStringLiteral("A longer caption"));
    EXPECT_EQ(Bounds(label), QRect(44, 5, 70, 25));
}

// Text is measured in whole pixels, as the controls lay it out: a line of
// monospaced text is exactly as many cells wide as it has characters.
TEST(Font, AdvancesAreWholePixels)
{
    for (const char* name : {"Courier new", "Verdana"}) {
        for (const int size : {9, 14, 18, 25}) {
            TFont font;
            font.SetName(QString::fromLatin1(name));
            font.SetSize(size);
            font.SetStyle(fsBold);
            const QFontMetricsF metrics(font.ToQFont());
            const qreal w = metrics.horizontalAdvance(QStringLiteral("W"));
            EXPECT_EQ(w, std::round(w)) << name << " " << size;
            if (QString::fromLatin1(name) == QStringLiteral("Courier new")) {
                // Three W, two two-byte characters, a space and two dots make eight characters, so
                // in a monospaced font the width is exactly 8 advances of W.
                EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("WWW\xD0\x96\xD0\x96 ..")), 8 * w) << size;
            }
        }
    }
}

TEST(Focus, AHiddenControlKeepsNoKeyboardFocus)
{
    TPanel window(nullptr);
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* outer = new TPanel(&window);
    auto* inner = new TPanel(outer);
    auto* other = new TPanel(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    // Inner is hidden first, then outer, its parent; either way the focus is dropped and not
    // passed to other.
    for (TWinControl* hidden : {static_cast<TWinControl*>(inner), static_cast<TWinControl*>(outer)}) {
        inner->SetFocus();
        ASSERT_TRUE(inner->hasFocus());
        hidden->Hide();
        EXPECT_EQ(QApplication::focusWidget(), nullptr) << hidden->Name().toStdString();
        // Shown again so that the next round starts with both visible.
        hidden->Show();
    }
    // Hiding another control leaves the focus alone.
    inner->SetFocus();
    other->Hide();
    EXPECT_TRUE(inner->hasFocus());
}

TEST(Canvas, TextOutFillsTheTextCellWithTheBrush)
{
    TBitmap bitmap;
    bitmap.SetSize(120, 40);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(0, 0, 120, 40);
    canvas.Font().SetHeight(-16);
    canvas.Font().SetColor(clWhite);
    canvas.Brush.Color = clRed;
    // White text on a red brush over a black bitmap, so the cell the text fills can be told from
    // the background.
    canvas.TextOut(5, 3, QStringLiteral("Hg"));

    const QFontMetrics metrics(canvas.Font().ToQFont());
    const int w = metrics.horizontalAdvance(QStringLiteral("Hg"));
    const int h = metrics.height();
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("Hg")), w);
    EXPECT_EQ(canvas.TextHeight(QStringLiteral("Hg")), h);
    // The cell runs from (5, 3) for w by h pixels: its corners are red, and the pixels just right
    // of, below and left of it are black.
    EXPECT_EQ(canvas.Pixel(5, 3), clRed);
    EXPECT_EQ(canvas.Pixel(5 + w - 1, 3 + h - 1), clRed);
    EXPECT_EQ(canvas.Pixel(5 + w, 3), clBlack);
    EXPECT_EQ(canvas.Pixel(5, 3 + h), clBlack);
    EXPECT_EQ(canvas.Pixel(4, 3), clBlack);

    // Any white pixel inside the cell is enough.
    bool white = false;
    for (int y = 3; y < 3 + h; ++y)
        for (int x = 5; x < 5 + w; ++x)
            white = white || canvas.Pixel(x, y) == clWhite;
    EXPECT_TRUE(white) << "the text itself is drawn in the font's colour";
}

// The canvas keeps texts it has shaped; what it draws and measures must stay
// exactly what Qt's own text drawing gives, for every kind of text.
TEST(Canvas, TextOutDrawsWhatQPainterDrawsAndTextWidthMeasuresTheSame)
{
    const char* const texts[] = {
        "Hg", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9 012",  // Cyrillic
        "e\xCC\x81t\xCC\x81",                                             // combining accents
        "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9 12",             // right to left
        "x\xE4\xB8\xAD\xE6\x96\x87y \xF0\x9F\x98\x80",                             // fallback fonts
        "a\tb\x1B<b>", "two\xE2\x80\xA8lines", "ffi fl",
        "AV To W.", "soft\xC2\xAD", "ab \xD7\x90\xD7\x91 cd"};  // kerning, soft hyphen, Hebrew inside Latin
    for (const int height : {-13, -24}) {
        for (const char* utf8 : texts) {
            const QString text = QString::fromUtf8(utf8);
            TBitmap bitmap;
            bitmap.SetSize(400, 62);
            TCanvas& canvas = bitmap.Canvas();
            canvas.Font().SetName(QStringLiteral("Courier new"));
            canvas.Font().SetHeight(height);
            canvas.Font().SetColor(clWhite);
            canvas.Brush.Color = clBlack;
            canvas.FillRect(0, 0, 400, 62);
            // bsClear leaves the background unfilled, matching QPainter below, which draws text
            // with no background by default.
            canvas.Brush.Style = bsClear;
            // Three times: a text is drawn by drawText when first seen, laid
            // out when drawn again, and from then on drawn from its glyphs.
            for (int round = 0; round < 3; ++round)
                canvas.TextOut(3, 2 + round * 20, text);

            const QFont font = canvas.Font().ToQFont();
            const QFontMetrics metrics(font);
            QImage expected(400, 62, bitmap.Image().format());
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(Qt::white);
                for (int round = 0; round < 3; ++round)
                    painter.drawText(QPoint(3, 2 + round * 20 + metrics.ascent()), text);
            }
            // The whole image must match pixel for pixel, for every text at both heights.
            EXPECT_TRUE(bitmap.Image() == expected) << utf8 << " at height " << height;
            EXPECT_EQ(canvas.TextWidth(text), metrics.horizontalAdvance(text)) << utf8;
        }
    }
}

TEST(Canvas, AColourChangeKeepsTheMeasuresAndASizeChangeRenewsThem)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Font().SetHeight(-16);
    const QString text = QStringLiteral("Width");
    // A colour change keeps the width measured before. A height or style change gives the width Qt
    // measures for the new font, which is wider at -32.
    const int wide = canvas.TextWidth(text);
    canvas.Font().SetColor(clRed);
    EXPECT_EQ(canvas.TextWidth(text), wide);
    canvas.Font().SetHeight(-32);
    EXPECT_EQ(canvas.TextWidth(text), QFontMetrics(canvas.Font().ToQFont()).horizontalAdvance(text));
    EXPECT_GT(canvas.TextWidth(text), wide);
    canvas.Font().SetStyle(fsBold);
    EXPECT_EQ(canvas.TextWidth(text), QFontMetrics(canvas.Font().ToQFont()).horizontalAdvance(text));
}

TEST(Canvas, RectanglesExcludeTheirRightAndBottomEdges)
{
    TBitmap bitmap;
    bitmap.SetSize(10, 10);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Color = clWhite;
    canvas.FillRect(0, 0, 10, 10);
    canvas.Brush.Color = clBlue;
    // FillRect covers x from 2 to 4 and y from 2 to 5; the right edge 5 and the bottom edge 6 stay
    // white.
    canvas.FillRect(2, 2, 5, 6);
    EXPECT_EQ(canvas.Pixel(2, 2), clBlue);
    EXPECT_EQ(canvas.Pixel(4, 5), clBlue);
    EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
    EXPECT_EQ(canvas.Pixel(4, 6), clWhite);

    canvas.Brush.Color = clYellow;
    canvas.Pen.Color = clRed;
    // Rectangle outlines x 0 and 3 and y 0 and 2 in the pen colour, fills the inside with the
    // brush, and leaves x 4 untouched.
    canvas.Rectangle(0, 0, 4, 3);
    EXPECT_EQ(canvas.Pixel(0, 0), clRed);
    EXPECT_EQ(canvas.Pixel(3, 2), clRed);
    EXPECT_EQ(canvas.Pixel(1, 1), clYellow);
    EXPECT_EQ(canvas.Pixel(4, 1), clWhite);
}

TEST(Shape, OutsideTheShapeTheMouseGoesToWhatLiesBeneath)
{
    QWidget window;
    window.resize(100, 100);
    TPanel parent(nullptr);
    parent.SetParent(&window);
    parent.SetBounds(0, 0, 100, 100);
    auto* shaped = new TPanel(&parent);
    shaped->SetBounds(10, 10, 50, 50);
    TBitmap mask;
    mask.SetSize(50, 50);
    mask.Canvas().Brush.Color = clBlack;
    mask.Canvas().FillRect(0, 0, 50, 50);
    mask.Canvas().Brush.Color = clWhite;
    // The mask is black in its left 20 columns and white from column 20 on.
    mask.Canvas().FillRect(20, 0, 50, 50);
    shaped->SetShape(mask);
    window.show();

    // Parent point (15, 30) is (5, 20) in the shaped child, in the black part, so no child is
    // found there; (35, 30) is (25, 20), in the white part.
    EXPECT_EQ(parent.childAt(15, 30), nullptr);
    EXPECT_EQ(parent.childAt(35, 30), shaped);
}

void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPointF at)
{
    // Release events carry no held buttons and presses carry the pressed one, as Qt reports them.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, at, button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
}

// Records the mouse handlers a control's events reach; a probe that takes the
// focus on a press stands for an edit, one that does not for a scroll strip.
class MouseProbe : public TCustomPanel {
public:
    // Made without an owner and then placed in parent. It is 40 by 40, so a point at x 45 lies
    // outside it.
    explicit MouseProbe(QWidget* parent = nullptr, bool focusOnPress = false)
        : TCustomPanel(nullptr), FFocusOnPress(focusOnPress)
    {
        SetParent(parent);
        SetBounds(0, 0, 40, 40);
    }
    std::vector<std::string> Calls;
    int Exits = 0;

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override
    {
        // An entry reads "down", with " right" for the right button and " double" when the shift
        // state has ssDouble.
        Calls.push_back(std::string("down") + (button == mbRight ? " right" : "")
            + (shift.testFlag(ssDouble) ? " double" : ""));
        if (FFocusOnPress)
            SetFocus();
        // Each override calls the base handler after recording, so the control's own handling
        // still runs.
        TCustomPanel::MouseDown(button, shift, x, y);
    }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override
    {
        Calls.push_back(std::string("up") + (button == mbRight ? " right" : ""));
        TCustomPanel::MouseUp(button, shift, x, y);
    }
    void Click() override
    {
        Calls.push_back("click");
        TCustomPanel::Click();
    }
    void DblClick() override
    {
        Calls.push_back("dblclick");
        TCustomPanel::DblClick();
    }
    void DoExit() override
    {
        // Counts each call, so a test can see the probe lose the focus.
        ++Exits;
        TCustomPanel::DoExit();
    }

private:
    bool FFocusOnPress;
};

TEST(Mouse, AClickIsALeftPressAndReleaseOnTheControl)
{
    MouseProbe probe;
    // A left press and release on the control make down, up, click. The right button makes no
    // click, and a release at x 45, outside the 40-wide probe, makes none either.
    SendMouse(probe, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    SendMouse(probe, QEvent::MouseButtonRelease, Qt::LeftButton, {6, 6});
    SendMouse(probe, QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
    SendMouse(probe, QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
    SendMouse(probe, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    SendMouse(probe, QEvent::MouseButtonRelease, Qt::LeftButton, {45, 5}); // released off the control
    EXPECT_EQ(probe.Calls, (std::vector<std::string>{"down", "up", "click", "down right", "up right", "down", "up"}));
}

// Qt reports a double click as press, release, double-click press, release.
TEST(Mouse, ADoubleClickMakesOneClickAndOneDoubleClick)
{
    // A left double click calls DblClick on the second press, before its release, and that release
    // makes no second click; the right button makes neither.
    struct Case {
        Qt::MouseButton button;
        std::vector<std::string> calls;
    } cases[] = {
        {Qt::LeftButton, {"down", "up", "click", "down double", "dblclick", "up"}},
        {Qt::RightButton, {"down right", "up right", "down right double", "up right"}},
    };
    for (const Case& c : cases) {
        MouseProbe probe;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                 QEvent::MouseButtonRelease})
            SendMouse(probe, type, c.button, {5, 5});
        EXPECT_EQ(probe.Calls, c.calls) << c.button;
    }
}

TEST(Mouse, APressMovesTheFocusOnlyToAControlThatAsksForIt)
{
    TPanel window(nullptr);
    window.SetBounds(0, 0, 200, 50);
    auto* edit = new MouseProbe(&window, true);
    auto* panel = new TPanel(&window);
    auto* strip = new MouseProbe(&window);
    auto* otherEdit = new MouseProbe(&window, true);
    // Each control is 40 wide, at x 0, 50, 100 and 150.
    panel->SetBounds(50, 0, 40, 40);
    strip->SetLeft(100);
    otherEdit->SetLeft(150);
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(edit->Focused());
    // Presses on the panel and on the strip, neither of which takes the focus, leave it on the
    // edit without an exit.
    for (QWidget* pressed : std::initializer_list<QWidget*>{panel, strip}) {
        QTest::mouseClick(pressed, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(edit->Focused()) << pressed->metaObject()->className();
    }
    EXPECT_EQ(edit->Exits, 0);
    // A probe that takes the focus on a press moves it, and the edit gets its one exit.
    QTest::mouseClick(otherEdit, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(otherEdit->Focused());
    EXPECT_EQ(edit->Exits, 1);
}

// Records the wheel turns a control is handed.
class WheelProbe : public TCustomPanel {
public:
    WheelProbe() : TCustomPanel(nullptr) {}
    std::vector<int> Turns;

protected:
    // Claims every turn it is handed by returning true.
    bool DoMouseWheel(TShiftState, int wheelDelta, TPoint) override
    {
        Turns.push_back(wheelDelta);
        return true;
    }
};

TEST(Mouse, OnlyAWheelTurnWithAVerticalPartReachesDoMouseWheel)
{
    // Only the vertical part of angleDelta is passed on, so the slanted turn gives 240. A turn
    // with no vertical part reaches no handler and leaves the event unaccepted.
    struct Case {
        const char* name;
        QPoint angleDelta;
        std::vector<int> turns;
        bool accepted;
    } cases[] = {
        {"down", {0, -120}, {-120}, true},
        {"up, slanted", {30, 240}, {240}, true},
        {"horizontal", {120, 0}, {}, false},
        {"tilt", {-120, 0}, {}, false},
    };
    for (const Case& c : cases) {
        WheelProbe probe;
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), c.angleDelta, Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&probe, &wheel);
        EXPECT_EQ(probe.Turns, c.turns) << c.name;
        EXPECT_EQ(wheel.isAccepted(), c.accepted) << c.name;
    }
}

// A window laid out like the test window: its components in creation order
// are a tree, two grids, Panel1 (tab position 3) holding a combo box, a
// button, Panel2 (tab position 5) holding a memo and its two scroll bars, an
// edit, a list box, two more grids and a label. The controls are tab stops
// but for the scroll bars, the panels and the label.
class TabOrder : public testing::Test {
protected:
    TWinControl* Add(QWidget* parent, const char* name, bool tabStop = true)
    {
        // Made with no owner and placed into parent; the object name is what Cycle reports.
        auto* control = new TCustomPanel(nullptr);
        control->setObjectName(name);
        control->SetParent(parent);
        control->SetTabStop(tabStop);
        return control;
    }
    TWinControl* AddPanel(const char* name, int tabOrder)
    {
        auto* panel = new TPanel(&window);
        panel->setObjectName(name);
        panel->SetTabOrder(tabOrder);
        return panel;
    }
    void AddPanel1()
    {
        Add(AddPanel("Panel1", 3), "vcombobox1");
    }
    void AddPanel2()
    {
        TWinControl* panel = AddPanel("Panel2", 5);
        Add(panel, "VMemoText1");
        Add(panel, "VMemoScrollBar1", false);
        Add(panel, "VMemoScrollBar2", false);
    }

    // The names of the controls that Tab (or Shift+Tab) focuses in turn,
    // starting from `start`, until the focus comes back to it.
    std::vector<std::string> Cycle(const char* start, bool forward)
    {
        window.show();
        window.activateWindow();
        QApplication::processEvents();
        window.findChild<TWinControl*>(start)->SetFocus();
        std::vector<std::string> visited;
        // Twenty steps are more than the ten tab stops, and they bound the walk if the focus never
        // comes back to start.
        for (int step = 0; step < 20; ++step) {
            QWidget* focused = QApplication::focusWidget();
            if (!focused)
                break;
            QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                forward ? Qt::NoModifier : Qt::ShiftModifier, "\t");
            QCoreApplication::sendEvent(focused, &tab);
            // An empty name is recorded when Tab leaves nothing focused.
            visited.push_back(QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
            if (visited.back() == start)
                break;
        }
        return visited;
    }

    TPanel window{nullptr};
};

// Tab positions on the window are vtree1 0, the first two grids 1 and 2, Panel1 3, VButton2 4,
// Panel2 5, then VEdit1, vlistbox1, the last two grids and the label. Each panel is visited as its
// tab-stop children, and the scroll bars and the label are skipped.
const std::vector<std::string> kTabCycle = {"TIPropertyGrid1", "TIPropertyGrid2", "vcombobox1", "VButton2",
    "VMemoText1", "VEdit1", "vlistbox1", "TIPropertyGrid3", "TIPropertyGrid4", "vtree1"};

TEST_F(TabOrder, TabVisitsTheControlsInTabOrderAndAContainersChildrenInItsPlace)
{
    Add(&window, "vtree1");
    Add(&window, "TIPropertyGrid1");
    Add(&window, "TIPropertyGrid2");
    AddPanel1();
    Add(&window, "VButton2");
    AddPanel2();
    Add(&window, "VEdit1");
    Add(&window, "vlistbox1");
    Add(&window, "TIPropertyGrid3");
    Add(&window, "TIPropertyGrid4");
    new TLabel(&window);

    EXPECT_EQ(Cycle("vtree1", true), kTabCycle);
    // Shift+Tab from vtree1 visits the same controls in reverse and ends back at vtree1.
    std::vector<std::string> backwards(kTabCycle.rbegin() + 1, kTabCycle.rend());
    backwards.push_back("vtree1");
    EXPECT_EQ(Cycle("vtree1", false), backwards);
}

TEST_F(TabOrder, SettingItMovesTheControlAndShiftsItsSiblings)
{
    // The panels are placed last and moved to positions 3 and 5.
    for (const char* name : {"vtree1", "TIPropertyGrid1", "TIPropertyGrid2", "VButton2", "VEdit1", "vlistbox1",
             "TIPropertyGrid3", "TIPropertyGrid4"})
        Add(&window, name);
    auto* label = new TLabel(&window);
    AddPanel1();
    AddPanel2();

    // Traced: the eight controls take positions 0 to 7 and the label 8. Panel1, made at 9 and
    // moved to 3, pushes VButton2 to 4 and the label to 9. Panel2, made at 10 and moved to 5,
    // pushes VEdit1 to 6 and the label to 10.
    EXPECT_EQ(window.findChild<TWinControl*>("Panel1")->TabOrder(), 3);
    EXPECT_EQ(window.findChild<TWinControl*>("VButton2")->TabOrder(), 4);
    EXPECT_EQ(window.findChild<TWinControl*>("Panel2")->TabOrder(), 5);
    EXPECT_EQ(window.findChild<TWinControl*>("VEdit1")->TabOrder(), 6);
    EXPECT_EQ(label->TabOrder(), 10);
    EXPECT_EQ(Cycle("vtree1", true), kTabCycle);

    // Past the end means last; a control without a parent has no position.
    label->SetTabOrder(99);
    // The label is already last, so 99 leaves it at 10. Moving vtree1 from 0 to the end shifts the
    // others down, the first grid to 0 and the label to 9.
    window.findChild<TWinControl*>("vtree1")->SetTabOrder(99);
    EXPECT_EQ(window.findChild<TWinControl*>("vtree1")->TabOrder(), 10);
    EXPECT_EQ(label->TabOrder(), 9);
    EXPECT_EQ(window.findChild<TWinControl*>("TIPropertyGrid1")->TabOrder(), 0);
    EXPECT_EQ(TPanel(nullptr).TabOrder(), -1);
}

TEST_F(TabOrder, AWidgetOfQtsOwnKeepsTheOrderItGaveItsChildren)
{
    Add(&window, "before");
    auto* composite = new QWidget(&window);
    auto* first = new QWidget(composite);
    auto* second = new QWidget(composite);
    first->setObjectName("first");
    second->setObjectName("second");
    for (QWidget* part : {first, second})
        part->setFocusPolicy(Qt::TabFocus);
    // Qt's own order puts second before first inside the composite, which has no focus policy of
    // its own, so Tab steps through to its children.
    QWidget::setTabOrder(second, first);
    // Ordering the window again leaves the composite's order alone.
    Add(&window, "after");

    // before, then the composite's second and first in Qt's order, then after, and back to before.
    EXPECT_EQ(Cycle("before", true), (std::vector<std::string>{"second", "first", "after", "before"}));
}

TEST(ParentFont, AControlShowsItsParentsFontUntilItsOwnFontChanges)
{
    TPanel parent(nullptr);
    parent.Font()->SetHeight(-20);
    // Both children are made after the parent's height is set, so they get it on placement and not
    // through a later change.
    auto* child = new TPanel(&parent);
    auto* grandchild = new TPanel(child);
    EXPECT_TRUE(child->ParentFont());
    EXPECT_EQ(child->Font()->Height(), -20) << "taken when placed";
    EXPECT_EQ(grandchild->Font()->Height(), -20);

    parent.Font()->SetStyle(fsBold);
    EXPECT_TRUE(child->ParentFont());
    EXPECT_TRUE(child->Font()->IsEqual(*parent.Font())) << "followed on change";
    EXPECT_TRUE(grandchild->Font()->IsEqual(*parent.Font()));

    // Changing any part of its own font, here the colour, turns ParentFont off.
    child->Font()->SetColor(clRed);
    EXPECT_FALSE(child->ParentFont());
    parent.Font()->SetHeight(-30);
    EXPECT_EQ(child->Font()->Height(), -20) << "a control with its own font keeps it";
    EXPECT_EQ(grandchild->Font()->Color(), clRed) << "its children follow it";

    // This also reaches the grandchild, which was following the child's own font.
    child->SetParentFont(true);
    EXPECT_TRUE(child->Font()->IsEqual(*parent.Font())) << "taken at once";
    EXPECT_TRUE(grandchild->Font()->IsEqual(*parent.Font()));

    // A font set before the control is placed counts as its own: ParentFont stays off and -12 is
    // kept.
    TPanel own(nullptr);
    own.Font()->SetHeight(-12);
    own.SetParent(&parent);
    EXPECT_FALSE(own.ParentFont());
    EXPECT_EQ(own.Font()->Height(), -12);
}

// Sets up its canvas font in the constructor, as the list box does.
class CanvasFontProbe : public TCustomPanel {
public:
    // The canvas font gets its colour here, before any paint.
    CanvasFontProbe() : TCustomPanel(nullptr) { Canvas().Font().SetColor(clBlack); }

protected:
    // Painting writes text through the canvas, so the canvas font is in use while painting.
    void Paint() override { Canvas().TextOut(0, 0, QStringLiteral("W")); }
};

TEST(CanvasFont, FollowsTheControlsFontAtEveryChangeAndOnlyThen)
{
    CanvasFontProbe unpainted;
    unpainted.Font()->SetHeight(-40);
    EXPECT_EQ(unpainted.Canvas().TextHeight(QStringLiteral("W")), QFontMetrics(unpainted.Font()->ToQFont()).height())
        << "measured in the control's font before the first paint";

    CanvasFontProbe painted;
    Snapshot(painted);
    EXPECT_EQ(painted.Canvas().Font().Color(), clBlack) << "a colour set in the constructor holds through painting";
    // Bold changes only the style, yet afterwards the whole canvas font, colour included, must
    // equal the control's font.
    painted.Font()->SetStyle(fsBold);
    EXPECT_TRUE(painted.Canvas().Font().IsEqual(*painted.Font())) << "and is replaced when Font changes";
}

} // namespace
