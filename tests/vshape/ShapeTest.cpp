#include <QApplication>
#include <QRect>
#include <QRegion>
#include <gtest/gtest.h>

#include "ShapeMask.h"
#include "TBitmap.h"
#include "TVShapedPanel.h"
#include "WidgetProbe.h"
#include "vbutton.h"

namespace {

// One string per row, '#' inside the shape and '.' outside.
std::vector<std::string> Rows(TBitmap& mask)
{
    const QImage image = mask.Image();
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x)
            row += (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> MaskRows(int width, int height, TVCorners corners)
{
    TBitmap mask;
    DrawShapeMask(mask, width, height, corners);
    EXPECT_EQ(mask.Width(), width);
    EXPECT_EQ(mask.Height(), height);
    return Rows(mask);
}

TVCorners Corners(int radius, bool leftTop, bool leftBottom, bool rightTop, bool rightBottom)
{
    return TVCorners{radius, radius, leftTop, leftBottom, rightTop, rightBottom};
}

TEST(ShapeMask, PixelsFollowTheOutlineAndTheSquaredQuarters)
{
    struct Case {
        const char* name;
        int width, height;
        TVCorners corners;
        std::vector<std::string> rows;
    } cases[] = {
        // The black outline of the oversized rectangle leaves the left column
        // and the top row outside; right and bottom fall beyond the mask.
        {"zero radii, all rounded", 5, 4, Corners(0, true, true, true, true), {".....", ".####", ".####", ".####"}},
        {"all corners square", 5, 4, Corners(20, false, false, false, false), {"#####", "#####", "#####", "#####"}},
        // Width 5: the left quarters end before column 2, the right ones start there.
        {"odd width, top-left square", 5, 4, Corners(0, false, true, true, true), {"##...", "#####", ".####", ".####"}},
        {"odd width, top-right square", 5, 4, Corners(0, true, true, false, true), {"..###", ".####", ".####", ".####"}},
        {"odd width, bottom-left square", 5, 4, Corners(0, true, false, true, true), {".....", ".####", "#####", "#####"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskRows(c.width, c.height, c.corners), c.rows) << c.name;
}

// Each square corner fills its whole quarter, outline pixels included, with
// the quarters split at width div 2 and height div 2 of an odd-sized control;
// the same corner rounded leaves its corner pixel outside.
TEST(ShapeMask, ASquareCornerFillsExactlyItsQuarter)
{
    const int w = 9, h = 7;
    struct Case {
        const char* name;
        TVCorners corners;
        QRect quarter;
        QPoint corner;
    } cases[] = {
        {"top-left", Corners(6, false, true, true, true), QRect(0, 0, w / 2, h / 2), QPoint(0, 0)},
        {"bottom-left", Corners(6, true, false, true, true), QRect(0, h / 2, w / 2, h - h / 2), QPoint(0, h - 1)},
        {"top-right", Corners(6, true, true, false, true), QRect(w / 2, 0, w - w / 2, h / 2), QPoint(w - 1, 0)},
        {"bottom-right", Corners(6, true, true, true, false), QRect(w / 2, h / 2, w - w / 2, h - h / 2), QPoint(w - 1, h - 1)},
    };
    const auto rounded = MaskRows(w, h, Corners(6, true, true, true, true));
    for (const Case& c : cases) {
        const auto rows = MaskRows(w, h, c.corners);
        for (int y = c.quarter.top(); y <= c.quarter.bottom(); ++y)
            for (int x = c.quarter.left(); x <= c.quarter.right(); ++x)
                EXPECT_EQ(rows[std::size_t(y)][std::size_t(x)], '#') << c.name << " at " << x << "," << y;
        EXPECT_EQ(rounded[std::size_t(c.corner.y())][std::size_t(c.corner.x())], '.') << c.name << " rounded";
        // Outside its quarter the square corner changes nothing.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (c.quarter.contains(x, y))
                    continue;
                EXPECT_EQ(rows[std::size_t(y)][std::size_t(x)], rounded[std::size_t(y)][std::size_t(x)])
                    << c.name << " at " << x << "," << y;
            }
        }
    }
}

TEST(ShapeMask, RoundedCornersCutTheCornersAndKeepTheEdges)
{
    const auto rows = MaskRows(60, 40, Corners(20, true, true, true, false));
    auto inside = [&](int x, int y) { return rows[std::size_t(y)][std::size_t(x)] == '#'; };
    EXPECT_FALSE(inside(0, 0));
    EXPECT_FALSE(inside(2, 2));
    EXPECT_FALSE(inside(59, 0));
    EXPECT_FALSE(inside(0, 39));
    EXPECT_TRUE(inside(59, 39)); // the square corner
    EXPECT_TRUE(inside(30, 20));
    EXPECT_FALSE(inside(30, 0)); // the outline
    EXPECT_TRUE(inside(30, 1));
    EXPECT_TRUE(inside(59, 20)); // the right edge lies inside: its outline falls beyond the mask
    EXPECT_TRUE(inside(30, 39));
    EXPECT_TRUE(inside(10, 2)); // the curve ends ten pixels along the edge
}

// A control that keeps negative radii, as every control but the button does.
class ShapedProbe : public TVShapedPanel {
public:
    ShapedProbe() : TVShapedPanel(nullptr, NegativeRadii::Accept) {}

protected:
    void Paint() override { BuildShapeIfStale(); }
};

void ExpectMaskIsShape(QWidget& widget, TVCorners corners)
{
    TBitmap expected;
    DrawShapeMask(expected, widget.width(), widget.height(), corners);
    const QImage image = expected.Image();
    const QRegion mask = widget.mask();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(mask.contains(QPoint(x, y)), (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) << x << "," << y;
}

class ShapedControl : public testing::Test {
protected:
    // A window shape clips a control inside its parent window.
    void SetUp() override
    {
        window.resize(100, 100);
        probe.SetParent(&window);
        probe.SetBounds(0, 0, 41, 23);
        window.show();
        QApplication::processEvents();
    }

    QWidget window;
    ShapedProbe& probe = *new ShapedProbe;
};

TEST_F(ShapedControl, TheFirstPaintBuildsTheShapeAndLaterRepaintsKeepIt)
{
    EXPECT_FALSE(ShapedProbe().ShapeBuilt());
    EXPECT_TRUE(probe.ShapeBuilt());
    ExpectMaskIsShape(probe, TVCorners{});

    // Were a repaint to rebuild the shape, the cleared mask would come back.
    probe.clearMask();
    probe.repaint();
    EXPECT_TRUE(probe.mask().isEmpty());
}

TEST_F(ShapedControl, AResizeRebuildsTheShapeAtTheNextPaint)
{
    probe.repaint();
    probe.SetAngleRoundRightBottom(false);
    probe.SetBounds(0, 0, 30, 17);
    QApplication::processEvents();
    EXPECT_TRUE(probe.ShapeBuilt()); // the processed repaint built it again
    TVCorners corners;
    corners.AngleRoundRightBottom = false;
    ExpectMaskIsShape(probe, corners);

    probe.SetBounds(0, 0, 31, 18);
    EXPECT_FALSE(probe.ShapeBuilt());
}

TEST_F(ShapedControl, SettersClearTheShapeAndRepaintOnlyOnAChange)
{
    probe.repaint();
    PaintCounter paints(&probe);

    probe.SetAngleRoundLeftTop(true);
    probe.SetAngleRoundX(20);
    QApplication::processEvents();
    EXPECT_TRUE(probe.ShapeBuilt());
    EXPECT_EQ(paints.Count, 0);

    probe.SetAngleRoundLeftTop(false);
    EXPECT_FALSE(probe.ShapeBuilt());
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
    EXPECT_TRUE(probe.ShapeBuilt());
}

TEST_F(ShapedControl, NegativeRadiiAreKeptAndBuiltExceptByTheButton)
{
    probe.SetAngleRoundX(-5);
    probe.repaint();
    EXPECT_EQ(probe.AngleRoundX(), -5);
    // A negative ellipse width draws no curve: only the outline's left column
    // and top row lie outside, where a 20-pixel corner would cut (1, 1) off.
    EXPECT_FALSE(probe.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(probe.mask().contains(QPoint(1, 1)));
    EXPECT_TRUE(probe.mask().contains(QPoint(probe.width() - 1, probe.height() - 1)));

    TVButton button(nullptr);
    button.SetAngleRoundX(-5);
    button.SetAngleRoundY(-1);
    EXPECT_EQ(button.AngleRoundX(), 20);
    EXPECT_EQ(button.AngleRoundY(), 20);
    button.SetAngleRoundX(0);
    EXPECT_EQ(button.AngleRoundX(), 0);
}

} // namespace
