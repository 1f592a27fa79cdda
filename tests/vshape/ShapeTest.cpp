#include <QApplication>
#include <QRect>
#include <QRegion>
#include <climits>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "BitmapShape.h"
#include "ShapeRegion.h"
#include "TVShapedPanel.h"
#include "WidgetProbe.h"
#include "vbutton.h"

namespace {

// One string per row of a control of width × height, '#' inside the shape
// and '.' outside.
std::vector<std::string> Rows(const QRegion& shape, int width, int height)
{
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += shape.contains(QPoint(x, y)) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> MaskRows(int width, int height, TVCorners corners)
{
    const QRegion shape = ShapeRegion(width, height, corners);
    EXPECT_TRUE(QRect(0, 0, width, height).contains(shape.boundingRect()));
    return Rows(shape, width, height);
}

TVCorners Corners(int radius, bool leftTop, bool leftBottom, bool rightTop, bool rightBottom)
{
    return TVCorners{radius, radius, leftTop, leftBottom, rightTop, rightBottom};
}

TEST(ShapeRegion, PixelsFollowTheOutlineAndTheSquaredQuarters)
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
TEST(ShapeRegion, ASquareCornerFillsExactlyItsQuarter)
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

TEST(ShapeRegion, RoundedCornersCutTheCornersAndKeepTheEdges)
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

// Only the corners are drawn, into a piece as large as their ellipses: every
// pixel must still be the one the whole control drawn on a bitmap gives, for
// odd and even sizes, ellipses smaller and larger than the control, negative
// and zero ones, and every corner square in turn.
TEST(ShapeRegion, IsThePlainFullSizeDrawingPixelForPixel)
{
    const int sizes[] = {1, 2, 3, 4, 5, 6, 7, 9, 12, 20, 25, 33, 41, 64};
    const int radii[][2] = {{-5, 20}, {0, 0}, {1, 1}, {2, 3}, {3, 11}, {6, 6}, {11, 3}, {20, 20}, {21, 41},
        {41, 0}, {40, 80}, {80, 40}, {200, 200}};
    const TVCorners flags[] = {{0, 0, true, true, true, true}, {0, 0, false, true, true, true},
        {0, 0, true, false, true, true}, {0, 0, true, true, false, true}, {0, 0, true, true, true, false}};
    int compared = 0;
    for (const int width : sizes) {
        for (const int height : sizes) {
            for (const auto& radius : radii) {
                // The square corners on a few radii are enough: a quarter
                // filled is the same rectangle whatever the curve.
                const int flagCases = radius[0] == 20 ? 5 : 1;
                for (int f = 0; f < flagCases; ++f) {
                    TVCorners corners = flags[f];
                    corners.AngleRoundX = radius[0];
                    corners.AngleRoundY = radius[1];
                    const QImage expected = BitmapShape(width, height, corners);
                    const QRegion shape = ShapeRegion(width, height, corners);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x)
                            ASSERT_EQ(shape.contains(QPoint(x, y)), InsideBitmapShape(expected, x, y))
                                << width << "x" << height << " ellipse " << radius[0] << "x" << radius[1] << " flags "
                                << f << " at " << x << "," << y;
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 14 * 14 * (13 + 4));
}

// A control as large as a widget can be, with corners as large as an int
// allows, builds a shape of a few thousand rectangles, not one per row.
TEST(ShapeRegion, AHugeControlWithHugeCornersStaysSmall)
{
    const int huge = QWIDGETSIZE_MAX;
    const QRegion shape = ShapeRegion(huge, huge, {INT_MAX, INT_MAX, true, true, true, true});
    EXPECT_LE(shape.rectCount(), 4 * LargestCornerEllipse);
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(huge - 1, huge - 1)));
    EXPECT_FALSE(shape.contains(QPoint(huge / 2, 0))); // the outline
    EXPECT_TRUE(shape.contains(QPoint(huge / 2, 1)));
    EXPECT_TRUE(shape.contains(QPoint(huge - 1, huge / 2)));
    EXPECT_TRUE(shape.contains(QPoint(huge / 2, huge - 1)));
    // The corner's curve ends where the largest ellipse built ends.
    EXPECT_TRUE(shape.contains(QPoint(LargestCornerEllipse / 2 + 1, 1)));
    EXPECT_FALSE(shape.contains(QPoint(LargestCornerEllipse / 16, LargestCornerEllipse / 16)));

    // A long thin control: its ellipse is clamped to its height.
    const QRegion strip = ShapeRegion(huge, 24, {INT_MAX, INT_MAX, true, true, false, false});
    EXPECT_LE(strip.rectCount(), 4 * 24);
    EXPECT_TRUE(strip.contains(QPoint(huge - 1, 0)));
    EXPECT_FALSE(strip.contains(QPoint(0, 0)));
    EXPECT_TRUE(strip.contains(QPoint(huge / 4, 12)));
}

TEST(ShapeRegion, AControlWithoutPixelsHasNoShape)
{
    EXPECT_TRUE(ShapeRegion(0, 0, {}).isEmpty());
    EXPECT_TRUE(ShapeRegion(0, 30, {}).isEmpty());
    EXPECT_TRUE(ShapeRegion(30, 0, {0, 0, false, false, false, false}).isEmpty());
    // One pixel wide: the outline's left column is all there is.
    EXPECT_TRUE(ShapeRegion(1, 5, {}).isEmpty());
    EXPECT_EQ(ShapeRegion(1, 5, {0, 0, false, false, false, false}), QRegion(0, 0, 1, 5));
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
    const QImage expected = BitmapShape(widget.width(), widget.height(), corners);
    const QRegion mask = widget.mask();
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(mask.contains(QPoint(x, y)), InsideBitmapShape(expected, x, y)) << x << "," << y;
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

long long ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Drawn on a bitmap of its size, such a control took gigabytes.
TEST_F(ShapedControl, TheWidestControlBuildsItsShapeInLittleMemory)
{
    const long long before = ResidentBytes();
    probe.SetBounds(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    probe.SetAngleRoundX(INT_MAX);
    probe.repaint();
    EXPECT_TRUE(probe.ShapeBuilt());
    EXPECT_LT(ResidentBytes() - before, 256LL << 20);
    EXPECT_LE(probe.mask().rectCount(), 4 * LargestCornerEllipse);
    EXPECT_TRUE(probe.mask().contains(QPoint(QWIDGETSIZE_MAX / 2, QWIDGETSIZE_MAX / 2)));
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
