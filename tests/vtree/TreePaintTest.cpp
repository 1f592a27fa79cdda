#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include <memory>

#include "TestTree.h"
#include "TreeOutline.h"
#include "VirtualKeys.h"
#include "WidgetProbe.h"

namespace {

constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlack = 0xFF000000;
// The images: one solid colour each, none of them a row colour.
constexpr QRgb kImageColours[] = {0xFFFFFF00, 0xFFFF00FF, 0xFF00FFFF, 0xFFFF8000};

bool IsTextPixel(QRgb pixel)
{
    return qRed(pixel) > 160 && qGreen(pixel) > 160 && qBlue(pixel) > 160;
}

// A tree drawn with square corners on a window, with a list of four solid
// images and white text: navy rows, green selection, blue hover, red strip.
class TreePaint : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(500, 500);
        images->SetWidth(24);
        images->SetHeight(24);
        for (QRgb colour : kImageColours) {
            QImage image(24, 24, QImage::Format_RGB32);
            image.fill(colour);
            images->Add(image);
        }
        tree.SetAngleRoundLeftTop(false);
        tree.SetAngleRoundLeftBottom(false);
        tree.SetAngleRoundRightTop(false);
        tree.SetAngleRoundRightBottom(false);
        tree.SetColor(clNavy);
        tree.SetSelectColor(clGreen);
        tree.SetCursorColor(clBlue);
        tree.SetScrollColor(clRed);
        tree.SetBorderColor(clBlack);
        tree.Font()->SetColor(clWhite);
        tree.SetImageList(images);
        tree.SetLineHeightCorrect(6);
        tree.SetLevelOffset(40);
        tree.SetXOffset(32);
        tree.SetImgNegOffset(5);
        textHeight = QFontMetrics(tree.Font()->ToQFont()).height();
        rowHeight = textHeight + 12;
        tree.SetBounds(0, 0, 300, 8 * rowHeight);
        window.show();
        QApplication::processEvents();
    }

    // R (expanded, images 0/1), A (image 2), B (expanded, no expanded
    // image), B1 (an index past the list), C (collapsed, images 3/1) and S
    // (collapsed, images 0/1), all visible, in rows 0 to 5.
    void AddSampleNodes()
    {
        nodes = AddOutline(tree, "R+\n  A\n  B+\n    B1\n  C\nS");
        const auto images = [this](const char* text, int collapsed, int expanded) {
            nodes[text]->ImgIndex = collapsed;
            nodes[text]->ImgExpandIndex = expanded;
        };
        images("R", 0, 1);
        images("A", 2, -1);
        images("B", 0, -1);
        images("B1", 99, 99);
        images("C", 3, 1);
        images("S", 0, 1);
        tree.Refresh();
    }

    int RowTop(int row) const { return row * rowHeight; }
    int TextX(int level) const { return level * 40 + 32; }
    int ImageTop(int row) const { return RowTop(row) + (rowHeight - 24) / 2; }
    // A point in a row right of its text and left of the strip.
    QPoint RowBackground(int row) const { return {tree.Width() - 25 - 10, RowTop(row) + rowHeight / 2}; }

    QWidget window;
    TImageList* images = new TImageList(&window);
    TTestTree& tree = *new TTestTree(&window);
    std::map<std::string, TVTreeNode*> nodes;
    int textHeight = 0;
    int rowHeight = 0;
};

TEST_F(TreePaint, AnEmptyTreeShowsBackgroundStripAndFrame)
{
    const QImage image = Snapshot(tree);
    const int w = tree.Width(), h = tree.Height();
    EXPECT_EQ(image.pixel(w / 2, h / 2), kNavy);
    EXPECT_EQ(image.pixel(w - 25 + 1, h / 2), kRed);
    EXPECT_EQ(image.pixel(w - 2, h / 2), kRed);
    for (QPoint frame : {QPoint(0, h / 2), QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
             QPoint(w - 25, h / 2)})
        EXPECT_EQ(image.pixel(frame), kBlack) << frame.x() << "," << frame.y();
}

TEST_F(TreePaint, RowsAreIndentedByLevelAndShowTheImageOfTheirState)
{
    AddSampleNodes();
    struct Row {
        const char* text;
        int level;
        int image;  // index into kImageColours; -1 for none
    } rows[] = {
        {"R", 0, 1},   // expanded: its expanded image
        {"A", 1, 2},   // collapsed: its own image
        {"B", 1, -1},  // expanded without an expanded image: none
        {"B1", 2, -1},  // an index past the list: none
        {"C", 1, 3},
        {"S", 0, 0},
    };
    const QImage image = Snapshot(tree);
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const Row& r = rows[row];
        SCOPED_TRACE(r.text);
        const int textX = TextX(r.level);
        // The image ends ImgNegOffset pixels before the text.
        const int imageLeft = textX - 24 - 5, imageRight = textX - 5;
        const int middle = ImageTop(row) + 12;
        if (r.image >= 0) {
            const QRgb colour = kImageColours[r.image];
            EXPECT_EQ(image.pixel(imageLeft, middle), colour);
            EXPECT_EQ(image.pixel(imageRight - 1, middle), colour);
            EXPECT_EQ(image.pixel(imageRight - 1, ImageTop(row)), colour);
            EXPECT_EQ(image.pixel(imageRight - 1, ImageTop(row) + 23), colour);
            EXPECT_NE(image.pixel(imageLeft - 1, middle), colour);
            EXPECT_NE(image.pixel(imageRight, middle), colour);
        } else {
            EXPECT_EQ(image.pixel(imageLeft + 12, middle), kNavy);
        }
        // The text begins at its indent.
        int firstTextX = -1;
        for (int x = 0; x < tree.Width() - 25 && firstTextX < 0; ++x)
            for (int y = RowTop(row); y < RowTop(row) + rowHeight && firstTextX < 0; ++y)
                if (IsTextPixel(image.pixel(x, y)))
                    firstTextX = x;
        const int firstCharWidth = QFontMetrics(tree.Font()->ToQFont()).horizontalAdvance(QChar(r.text[0]));
        EXPECT_GE(firstTextX, textX);
        EXPECT_LT(firstTextX, textX + firstCharWidth);
    }
    // With XOffset 32 a root's 24-pixel image spans 8 - ImgNegOffset to 32 - ImgNegOffset.
    EXPECT_EQ(image.pixel(3, ImageTop(0) + 12), kImageColours[1]);
    EXPECT_EQ(image.pixel(26, ImageTop(0) + 12), kImageColours[1]);
}

TEST_F(TreePaint, AnImageWithoutRoomIsSqueezedAgainstTheLeftEdge)
{
    tree.SetXOffset(12);
    tree.SetImgNegOffset(0);
    TVTreeNode* node = tree.AddNode(nullptr, "R");
    node->ImgIndex = 2;
    tree.Refresh();
    const QImage image = Snapshot(tree);
    const int middle = ImageTop(0) + 12;
    // From x = 1 to the text at 12, squeezed from 24 pixels to 11.
    EXPECT_EQ(image.pixel(1, middle), kImageColours[2]);
    EXPECT_EQ(image.pixel(11, middle), kImageColours[2]);
    EXPECT_NE(image.pixel(12, middle), kImageColours[2]);
}

TEST_F(TreePaint, SelectionWinsOverHoverAndTheHoverBandIsStrict)
{
    AddSampleNodes();
    tree.SetSelectedNode(nodes["A"]);
    struct Case {
        int mouseY;
        int hoveredRow;  // -1: none
    } cases[] = {
        {RowTop(2) + 1, 2},
        {RowTop(3) - 2, 2},
        {RowTop(3) - 1, -1},  // the last pixel of a row is not in its band
        {RowTop(3), -1},      // nor is the first
        {RowTop(1) + 3, 1},   // the selected row stays selected
        {-1, -1},
    };
    for (const Case& c : cases) {
        tree.MouseMove({}, 5, c.mouseY);
        const QImage image = Snapshot(tree);
        for (int row = 0; row < 6; ++row) {
            const QRgb expected = row == 1 ? kGreen : row == c.hoveredRow ? kBlue : kNavy;
            EXPECT_EQ(image.pixel(RowBackground(row)), expected) << "pointer at y " << c.mouseY << ", row " << row;
        }
    }
    tree.MouseMove({}, 5, RowTop(4) + 2);
    tree.MouseLeave();
    EXPECT_EQ(Snapshot(tree).pixel(RowBackground(4)), kNavy) << "leaving clears the hover row";
}

TEST_F(TreePaint, RowsStartAtTheTopRow)
{
    AddSampleNodes();
    tree.SetBounds(0, 0, 300, 3 * rowHeight);
    tree.SetSelectedNode(nodes["C"]);
    for (int i = 0; i < 4; ++i) {
        std::uint16_t key = VK_DOWN;
        tree.KeyDown(key, {});
    }
    ASSERT_EQ(TextOf(tree.Model().FirstVisibleNode()), "B1");  // S selected at the bottom
    const QImage image = Snapshot(tree);
    EXPECT_EQ(image.pixel(RowBackground(2)), kGreen);
    EXPECT_EQ(image.pixel(TextX(0) - 5 - 12, ImageTop(2) + 12), kImageColours[0]) << "S's image in the last row";
}

TEST_F(TreePaint, ImagesVanishWhenTheImageListIsDestroyedFirst)
{
    AddSampleNodes();
    const QPoint image(TextX(0) - 5 - 12, ImageTop(0) + 12);
    ASSERT_EQ(Snapshot(tree).pixel(image), kImageColours[1]);
    delete images;
    EXPECT_EQ(tree.ImageList(), nullptr);
    EXPECT_EQ(Snapshot(tree).pixel(image), kNavy);
}

// However negative LineHeightCorrect is, rows are at least one pixel apart.
TEST_F(TreePaint, ARowHeightOfZeroOrLessCountsAsOnePixel)
{
    AddSampleNodes();
    for (int correction : {-textHeight / 2 - 1, -textHeight, -3 * textHeight}) {
        SCOPED_TRACE(correction);
        tree.SetLineHeightCorrect(correction);
        tree.SetSelectedNode(nullptr);
        tree.MouseMove({}, 40, 3);
        tree.MouseDown(mbLeft, {}, 40, 3);
        tree.MouseUp(mbLeft, {}, 40, 3);
        EXPECT_EQ(TextOf(tree.SelectedNode()), "B1") << "y 3 is the fourth row";
        const QImage image = Snapshot(tree);
        EXPECT_EQ(image.pixel(RowBackground(0).x(), 3), kGreen);
        EXPECT_NE(image.pixel(RowBackground(0).x(), 4), kGreen);

        // One row per pixel is the page: the wheel and keys keep the
        // selection within a one-pixel-row page; a drag scrolls.
        tree.DoMouseWheel({}, -120, {0, 0});
        EXPECT_EQ(TextOf(tree.SelectedNode()), "C");
        std::uint16_t key = VK_UP;
        tree.KeyDown(key, {});
        EXPECT_EQ(TextOf(tree.SelectedNode()), "B1");
        tree.MouseDown(mbLeft, {}, tree.Width() - 5, 0);
        tree.MouseMove({}, tree.Width() - 5, tree.Height());
        tree.MouseUp(mbLeft, {}, tree.Width() - 5, tree.Height());
        EXPECT_EQ(TextOf(tree.Model().FirstVisibleNode()), "R") << "all six rows fit";
    }
}

} // namespace
