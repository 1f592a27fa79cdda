#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

#include "TBitmap.h"
#include "TCustomPanel.h"
#include "TLabel.h"

namespace {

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

    EXPECT_EQ(Bounds(*bottom), QRect(0, 296, 387, 24));
    EXPECT_EQ(Bounds(*right), QRect(363, 0, 24, 296));
    EXPECT_EQ(Bounds(*client), QRect(0, 0, 363, 296));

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
        parent.SetBounds(0, 0, 200, 100);
        TPanel child(&parent);
        child.SetBounds(10, 20, 30, 40);
        child.SetAnchors(c.anchors);
        parent.SetBounds(0, 0, 250, 120);
        EXPECT_EQ(Bounds(child), c.after) << int(c.anchors);
    }
}

TEST(Layout, TheOwnerFreesAControlThatHasNoParent)
{
    auto* owner = new QObject;
    // An owner that is no control shows nothing, but still frees the label.
    QPointer<TWinControl> owned = new TLabel(owner);
    EXPECT_EQ(owned->Parent(), nullptr);
    EXPECT_FALSE(owned->isVisible());
    delete owner;
    EXPECT_TRUE(owned.isNull());
}

// Text is measured in whole pixels, as the controls lay it out: a line of
// monospaced text is exactly as many cells wide as it has characters.
TEST(Label, TakesTheSizeOfItsCaptionUnlessAutoSizeIsOff)
{
    TLabel label(nullptr);
    label.SetBounds(44, 5, 70, 25);
    label.SetCaption(QStringLiteral("VMemo"));
    label.Font()->SetHeight(-19);
    label.Font()->SetStyle(fsBold);
    const QFontMetrics metrics(label.Font()->ToQFont());
    EXPECT_EQ(Bounds(label), QRect(44, 5, metrics.horizontalAdvance(QStringLiteral("VMemo")), metrics.height()));

    label.SetAutoSize(false);
    label.SetBounds(44, 5, 70, 25);
    label.SetCaption(QStringLiteral("A longer caption"));
    EXPECT_EQ(Bounds(label), QRect(44, 5, 70, 25));
}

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
                EXPECT_EQ(metrics.horizontalAdvance(QString::fromUtf8("WWW\xD0\x96\xD0\x96 ..")), 8 * w) << size;
            }
        }
    }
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
    canvas.TextOut(5, 3, QStringLiteral("Hg"));

    const QFontMetrics metrics(canvas.Font().ToQFont());
    const int w = metrics.horizontalAdvance(QStringLiteral("Hg"));
    const int h = metrics.height();
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("Hg")), w);
    EXPECT_EQ(canvas.TextHeight(QStringLiteral("Hg")), h);
    EXPECT_EQ(canvas.Pixel(5, 3), clRed);
    EXPECT_EQ(canvas.Pixel(5 + w - 1, 3 + h - 1), clRed);
    EXPECT_EQ(canvas.Pixel(5 + w, 3), clBlack);
    EXPECT_EQ(canvas.Pixel(5, 3 + h), clBlack);
    EXPECT_EQ(canvas.Pixel(4, 3), clBlack);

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
        "a\tb\x1B<b>", "two\xE2\x80\xA8lines", "ffi fl"};
    for (const int height : {-13, -24}) {
        for (const char* utf8 : texts) {
            const QString text = QString::fromUtf8(utf8);
            TBitmap bitmap;
            bitmap.SetSize(400, 40);
            TCanvas& canvas = bitmap.Canvas();
            canvas.Font().SetName(QStringLiteral("Courier new"));
            canvas.Font().SetHeight(height);
            canvas.Font().SetColor(clWhite);
            canvas.Brush.Color = clBlack;
            canvas.FillRect(0, 0, 400, 40);
            canvas.Brush.Style = bsClear;
            // Twice, so the second draw comes from the kept shape.
            for (int round = 0; round < 2; ++round)
                canvas.TextOut(3, 2 + round * 20, text);

            const QFont font = canvas.Font().ToQFont();
            const QFontMetrics metrics(font);
            QImage expected(400, 40, bitmap.Image().format());
            expected.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.setFont(font);
                painter.setPen(Qt::white);
                for (int round = 0; round < 2; ++round)
                    painter.drawText(QPoint(3, 2 + round * 20 + metrics.ascent()), text);
            }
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
    canvas.FillRect(2, 2, 5, 6);
    EXPECT_EQ(canvas.Pixel(2, 2), clBlue);
    EXPECT_EQ(canvas.Pixel(4, 5), clBlue);
    EXPECT_EQ(canvas.Pixel(5, 5), clWhite);
    EXPECT_EQ(canvas.Pixel(4, 6), clWhite);

    canvas.Brush.Color = clYellow;
    canvas.Pen.Color = clRed;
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
    mask.Canvas().FillRect(20, 0, 50, 50);
    shaped->SetShape(mask);
    window.show();

    EXPECT_EQ(parent.childAt(15, 30), nullptr);
    EXPECT_EQ(parent.childAt(35, 30), shaped);
}

// Counts the clicks of a control.
class ClickProbe : public TPanel {
public:
    ClickProbe() : TPanel(nullptr) { SetBounds(0, 0, 40, 40); }
    int Clicks = 0;

protected:
    void Click() override
    {
        ++Clicks;
        TPanel::Click();
    }
};

TEST(Mouse, AClickIsALeftPressAndReleaseOnTheControl)
{
    auto send = [](QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPointF at) {
        QMouseEvent event(type, at, at, button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &event);
    };
    ClickProbe probe;
    send(probe, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(probe, QEvent::MouseButtonRelease, Qt::LeftButton, {6, 6});
    EXPECT_EQ(probe.Clicks, 1);
    send(probe, QEvent::MouseButtonPress, Qt::RightButton, {5, 5});
    send(probe, QEvent::MouseButtonRelease, Qt::RightButton, {5, 5});
    send(probe, QEvent::MouseButtonPress, Qt::LeftButton, {5, 5});
    send(probe, QEvent::MouseButtonRelease, Qt::LeftButton, {45, 5}); // released off the control
    EXPECT_EQ(probe.Clicks, 1);
}

} // namespace
