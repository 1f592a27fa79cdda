/*
 * Tests TVButton: its defaults, the background colour it takes on hover and press, the published
 * mouse events, and where the caption and image are placed. The fixture sets up the button as the
 * test window configures it and hooks OnPaintAdd, which records the caption size and image
 * position from each paint. Pixels from Snapshot, which paints the button, are checked against
 * those numbers. PaintCounter shows which setters schedule a repaint and which wait for the next
 * one.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "WidgetProbe.h"
#include "vbutton.h"

namespace {

// Opaque RGB32 pixels in the colours clNavy, clBlue, clBlack, clWhite, clRed and clGreen paint as.
constexpr QRgb kNavy = 0xFF000080;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;

// 24×24 in one colour, so any pixel of that colour marks where the image landed.
QImage Solid(QRgb color)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The -1 values mean no paint has reported yet.
struct PaintAddCall {
    int CaptionWidth = -1, CaptionHeight = -1, X = -1, Y = -1;
};

TEST(NewButton, StartsWithItsDocumentedValuesAndTakesTheFocusOnAPress)
{
    QWidget window;
    auto* button = new TVButton(&window);
    EXPECT_EQ(button->Parent(), &window);
    EXPECT_EQ(QSize(button->Width(), button->Height()), QSize(150, 40));
    EXPECT_EQ(button->Font()->Color(), clWhite);
    EXPECT_EQ(button->Font()->Size(), 14);
    EXPECT_EQ(button->GetFCaption(), "VButton");
    EXPECT_EQ(button->TextAlign(), taCenter);
    EXPECT_EQ(button->TextVertAlign(), taVerticalCenter);
    EXPECT_EQ(button->TextOfs(), 0);
    EXPECT_EQ(button->TextVertOfs(), 0);
    EXPECT_EQ(button->MouseLeaveColor(), clNavy);
    EXPECT_EQ(button->MouseEnterColor(), clBlue);
    EXPECT_EQ(button->MouseDownColor(), clBlack);
    EXPECT_EQ(button->ImgOfsX(), 5);
    EXPECT_EQ(button->ImgOfsY(), 5);
    EXPECT_FALSE(button->ImgAbsolutePos());
    EXPECT_EQ(button->ImageSource(), vbImageNone);
    EXPECT_EQ(button->ImageIndex(), -1);
    EXPECT_EQ(button->ImageList(), nullptr);
    EXPECT_EQ(button->Picture()->Width(), 0);

    window.show();
    window.activateWindow();
    QApplication::processEvents();
    // The button loses the focus first; a right-button press then gives it back, so any button
    // takes the focus.
    button->clearFocus();
    ASSERT_FALSE(button->Focused());
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 20), QPointF(5, 20), Qt::RightButton, Qt::RightButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    EXPECT_TRUE(button->Focused());
}

// The button as the test window configures it, on a window of its own.
class Button : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 100);
        button.SetParent(&window);
        // The size 204×56 is what the expected positions in the tests below are computed from.
        button.SetBounds(10, 10, 204, 56);
        button.Font()->SetHeight(-19);
        button.Font()->SetStyle(fsBold);
        button.SetTextOfs(16);
        // Each paint overwrites paintAdd, so after a Snapshot it holds that paint's values.
        button.SetOnPaintAdd(TVButtonAddPaint([this](TObject* sender, TCanvas* canvas, int cw, int ch, int x, int y) {
            EXPECT_EQ(sender, &button);
            EXPECT_EQ(canvas, &button.Canvas());
            paintAdd = {cw, ch, x, y};
        }));
        window.show();
        QApplication::processEvents();
    }

    QFontMetrics Metrics() const { return QFontMetrics(button.Font()->ToQFont()); }
    int CaptionWidth() const { return Metrics().horizontalAdvance(button.GetFCaption()); }
    int CaptionHeight() const { return Metrics().height(); }

    void Send(QEvent&& event) { QCoreApplication::sendEvent(&button, &event); }
    // The control answers enter and leave from the event loop.
    void Enter()
    {
        // Local (6,28) and global (16,38) differ by the button's offset (10,10) within the window.
        Send(QEnterEvent(QPointF(6, 28), QPointF(6, 28), QPointF(16, 38)));
        QApplication::processEvents();
    }
    void Leave()
    {
        Send(QEvent(QEvent::Leave));
        QApplication::processEvents();
    }
    void Press(Qt::MouseButton which)
    {
        Send(QMouseEvent(QEvent::MouseButtonPress, QPointF(6, 28), QPointF(16, 38), which, which, Qt::NoModifier));
    }
    void Release(Qt::MouseButton which)
    {
        Send(QMouseEvent(QEvent::MouseButtonRelease, QPointF(6, 28), QPointF(16, 38), which, Qt::NoButton,
            Qt::NoModifier));
    }
    // The pixel under the point where the mouse events are sent, which the caption does not reach
    // in these settings.
    QRgb Background() { return Snapshot(button).pixel(6, 28); }

    // The bounding box of the caption's white pixels; empty when none.
    QRect TextBox()
    {
        const QImage image = Snapshot(button);
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == kWhite)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    QWidget window;
    // Declared after window so the window exists when the button is made; the window owns the
    // button and deletes it.
    TVButton& button = *new TVButton(&window);
    PaintAddCall paintAdd;
};

TEST_F(Button, BackgroundFollowsHoverAndPressOfAnyMouseButton)
{
    EXPECT_EQ(Background(), kNavy);
    Enter();
    EXPECT_EQ(Background(), kBlue);
    Press(Qt::LeftButton);
    EXPECT_EQ(Background(), kBlack);
    Release(Qt::LeftButton);
    EXPECT_EQ(Background(), kBlue);
    Leave();
    EXPECT_EQ(Background(), kNavy);

    // Without a prior Enter, releasing returns to the leave colour, navy, rather than blue.
    for (Qt::MouseButton which : {Qt::RightButton, Qt::MiddleButton}) {
        Press(which);
        EXPECT_EQ(Background(), kBlack);
        Release(which);
        EXPECT_EQ(Background(), kNavy);
    }

    // A press dragged off the button stays pressed until it is released.
    Enter();
    Press(Qt::LeftButton);
    // While a press is held, leaving does not undo the pressed colour.
    Leave();
    EXPECT_EQ(Background(), kBlack);
    Release(Qt::LeftButton);
    EXPECT_EQ(Background(), kNavy);
}

TEST_F(Button, MouseHandlersStillFireThePublishedEvents)
{
    std::vector<std::string> fired;
    button.SetOnMouseEnter(TNotifyEvent([&](TObject*) { fired.push_back("enter"); }));
    button.SetOnMouseDown(TMouseEvent([&](TObject*, TMouseButton b, TShiftState, int x, int y) {
        fired.push_back("down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y));
    }));
    button.SetOnMouseUp(TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { fired.push_back("up"); }));
    button.SetOnClick(TNotifyEvent([&](TObject*) { fired.push_back("click"); }));
    button.SetOnMouseLeave(TNotifyEvent([&](TObject*) { fired.push_back("leave"); }));
    Enter();
    Press(Qt::RightButton);
    Release(Qt::RightButton);
    Press(Qt::LeftButton);
    Release(Qt::LeftButton);
    Leave();
    // TMouseButton gives right as 1 and left as 0, and only the left release fires click.
    EXPECT_EQ(fired, (std::vector<std::string>{"enter", "down 1 6,28", "up", "down 0 6,28", "up", "click", "leave"}));
}

TEST_F(Button, CaptionIsPlacedByBothAlignmentsAndOffsets)
{
    // Left/top place the caption at the offsets themselves. Right/bottom leave a 5-pixel margin
    // before adding the offset, and centre adds it to the centred position. For a caption 80 wide,
    // centre with offset 16 gives (204-80)/2+16 = 78.
    const int w = 204, h = 56;
    const int cw = CaptionWidth(), ch = CaptionHeight();
    struct Case {
        TAlignment align;
        TVerticalAlignment vertAlign;
        int ofs, vertOfs;
        int x, y;
    } cases[] = {
        {taLeftJustify, taAlignTop, 0, 0, 0, 0},
        {taLeftJustify, taAlignTop, 7, 3, 7, 3},
        {taRightJustify, taAlignBottom, 0, 0, w - cw - 5, h - ch - 5},
        {taRightJustify, taVerticalCenter, -4, 2, w - cw - 9, (h - ch) / 2 + 2},
        {taCenter, taVerticalCenter, 16, 0, (w - cw) / 2 + 16, (h - ch) / 2},
        {taCenter, taAlignBottom, 0, -1, (w - cw) / 2, h - ch - 6},
    };
    for (const Case& c : cases) {
        button.SetTextAlign(c.align);
        button.SetTextVertAlign(c.vertAlign);
        button.SetTextOfs(c.ofs);
        button.SetTextVertOfs(c.vertOfs);
        const QRect text = TextBox();
        SCOPED_TRACE(testing::Message() << c.align << "/" << c.vertAlign << " " << c.ofs << "," << c.vertOfs);
        EXPECT_EQ(paintAdd.CaptionWidth, cw);
        EXPECT_EQ(paintAdd.CaptionHeight, ch);
        EXPECT_EQ(paintAdd.X, c.x);
        EXPECT_EQ(paintAdd.Y, c.y);
        ASSERT_FALSE(text.isEmpty());
        // Whatever white was drawn lies inside the box OnPaintAdd reported.
        EXPECT_TRUE(QRect(c.x, c.y, cw, ch).contains(text)) << "text drawn at " << text.x() << "," << text.y();
    }
    // Right alignment leaves five pixels free at the right edge.
    button.SetTextAlign(taRightJustify);
    button.SetTextOfs(0);
    // Columns 199 to 203 carry no white.
    EXPECT_LE(TextBox().right(), w - 6);
}

TEST_F(Button, PictureSitsRelativeToTheCaptionAndCoversIt)
{
    QImage red = Solid(kRed);
    button.Picture()->SetImage(red);
    button.SetImageSource(vbPicture);
    button.SetImgOfsX(-32);
    button.SetImgOfsY(0);
    const QImage image = Snapshot(button);

    // With ImgAbsolutePos false, the image starts at the caption's x plus ImgOfsX, here the
    // centred caption plus 16 minus 32.
    const int x = (204 - CaptionWidth()) / 2 + 16 - 32;
    const int y = (56 - CaptionHeight()) / 2;
    EXPECT_EQ(paintAdd.X, x);
    EXPECT_EQ(paintAdd.Y, y);
    // The first and last pixels of the 24×24 image are red, and the pixels just outside it are
    // navy.
    EXPECT_EQ(image.pixel(x, y), kRed);
    EXPECT_EQ(image.pixel(x + 23, y + 23), kRed);
    EXPECT_EQ(image.pixel(x - 1, y), kNavy);
    EXPECT_EQ(image.pixel(x + 24, y + 12), kNavy);

    // Over the caption: the image is drawn last.
    button.SetImgOfsX(0);
    // With ImgOfsX at 0, the image starts exactly where the caption does and hides its first
    // pixels.
    EXPECT_EQ(Snapshot(button).pixel(x + 32, y), kRed);
}

// With absolute placement, the offsets -10 and -3 are raised to 0, so the image fills pixels 0 to
// 23.
TEST_F(Button, ImageOffsetsAreClampedToTheControl)
{
    // A square corner, so the image's corner is not clipped away.
    button.SetAngleRoundLeftTop(false);
    button.Picture()->SetImage(Solid(kRed));
    button.SetImageSource(vbPicture);
    button.SetImgAbsolutePos(true);
    button.SetImgOfsX(-10);
    button.SetImgOfsY(-3);
    const QImage image = Snapshot(button);
    EXPECT_EQ(paintAdd.X, 0);
    EXPECT_EQ(paintAdd.Y, 0);
    EXPECT_EQ(image.pixel(1, 1), kRed);
    EXPECT_EQ(image.pixel(23, 23), kRed);
    EXPECT_EQ(image.pixel(24, 24), kNavy);
}

// The list holds two images, so -1, 2 and 7 draw nothing, and OnPaintAdd then reports the
// caption's position instead.
TEST_F(Button, ImageListIndexOutsideTheListDrawsNoImage)
{
    TImageList images(&window);
    images.SetWidth(24);
    images.SetHeight(24);
    images.Add(Solid(kRed));
    images.Add(Solid(kGreen));
    button.SetImageList(&images);
    button.SetImageSource(vbImageList);
    button.SetImgAbsolutePos(true);
    button.SetImgOfsX(40);
    button.SetImgOfsY(10);
    const int captionX = (204 - CaptionWidth()) / 2 + 16;
    const int captionY = (56 - CaptionHeight()) / 2;

    for (int index : {-1, 2, 7}) {
        button.SetImageIndex(index);
        const QImage image = Snapshot(button);
        EXPECT_EQ(image.pixel(45, 15), kNavy) << index;
        EXPECT_EQ(paintAdd.X, captionX) << index;
        EXPECT_EQ(paintAdd.Y, captionY) << index;
    }
    // Index 1 is drawn at the absolute 40,10, so 45,15 falls inside the green image.
    button.SetImageIndex(1);
    EXPECT_EQ(Snapshot(button).pixel(45, 15), kGreen);
    EXPECT_EQ(paintAdd.X, 40);
    EXPECT_EQ(paintAdd.Y, 10);
}

// The left-justified caption starts at 0; -32 would go outside the control, so X is 0, while Y is
// the caption's top plus 4.
TEST_F(Button, AnEmptyPictureStillPlacesTheImagePosition)
{
    button.SetImageSource(vbPicture);
    button.SetTextAlign(taLeftJustify);
    button.SetTextOfs(0);
    button.SetImgOfsX(-32);
    button.SetImgOfsY(4);
    Snapshot(button);
    EXPECT_EQ(paintAdd.X, 0);
    EXPECT_EQ(paintAdd.Y, (56 - CaptionHeight()) / 2 + 4);
}

// An empty caption has width 0, so it starts at 204/2+16 = 118 and the image at 118-32 = 86; the
// caption height still comes from the font.
TEST_F(Button, AnEmptyCaptionDrawsNoTextButPlacesTheImageWhereTheCaptionWouldStart)
{
    button.SetCaption("");
    button.Picture()->SetImage(Solid(kRed));
    button.SetImageSource(vbPicture);
    button.SetImgOfsX(-32);
    button.SetImgOfsY(0);
    EXPECT_TRUE(TextBox().isEmpty());
    EXPECT_EQ(paintAdd.CaptionWidth, 0);
    EXPECT_EQ(paintAdd.X, 204 / 2 + 16 - 32);
    EXPECT_EQ(paintAdd.Y, (56 - CaptionHeight()) / 2);
}

TEST_F(Button, SomeSettersShowOnlyAtTheNextPaint)
{
    TImageList images(&window);
    TPicture picture;
    picture.SetImage(Solid(kRed));
    PaintCounter paints(&button);

    // These setters either do not repaint or, for the caption, offset and own picture, set the
    // values the button already holds, so no paint follows.
    button.SetMouseDownColor(clGreen);
    button.SetImageList(&images);
    button.SetCaption("VButton");
    button.SetTextOfs(16);
    button.SetPicture(button.Picture());
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 0);
    EXPECT_EQ(button.MouseDownColor(), clGreen);
    EXPECT_EQ(button.ImageList(), &images);

    // A different picture repaints once; its content is copied into the button's own picture.
    button.SetPicture(&picture);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
    EXPECT_NE(button.Picture(), &picture); // the content is copied, the object kept
    EXPECT_EQ(button.Picture()->Image().pixel(0, 0), kRed);

    // A new hover colour repaints even though the pointer is not over the button.
    button.SetMouseEnterColor(clYellow);
    QApplication::processEvents();
    EXPECT_EQ(paints.Count, 2);
}

TEST_F(Button, NoPictureClearsThePicture)
{
    button.Picture()->SetImage(Solid(kRed));
    button.SetImageSource(vbPicture);
    button.SetImgAbsolutePos(true);
    ASSERT_EQ(Snapshot(button).pixel(15, 15), kRed);

    // nullptr empties the picture rather than dropping it, so Picture() stays usable and the
    // background shows again.
    button.SetPicture(nullptr);
    EXPECT_EQ(button.Picture()->Width(), 0);
    EXPECT_EQ(Snapshot(button).pixel(15, 15), kNavy);
}

} // namespace
