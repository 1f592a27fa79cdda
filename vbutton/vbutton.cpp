/*
 * A shaped panel painted as a button. Each paint fills a background chosen from press and hover
 * state, draws the caption placed by alignment and offsets, adds an image from an image list or
 * from the button's own picture, and then calls the FOnPaintAdd hook. Most setters store the value
 * and invalidate only when it changed. The mouse handlers call the base first and stop if that
 * destroyed the button; otherwise they update the state BackgroundColor reads and repaint.
 */
#include "vbutton.h"

#include "AccessibleFactory.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TBitmap.h"
#include "TDestroyGuard.h"
#include "TVButtonAccessible.h"

// FPicture is created with the button as its owner and replaced only by copying content into it.
TVButton::TVButton(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Ignore), FPicture(new TPicture(this))
{
    InstallAccessibleFactory<TVButton, TVButtonAccessible>();
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    // Keeps the current position and sets a default size of 150 by 40.
    SetBounds(Left(), Top(), 150, 40);
    // The button has no keys of its own: Tab passes it by, though a press
    // still takes the focus.
    SetTabStop(false);
    Font()->SetColor(clWhite);
    Font()->SetSize(14);
    // Edits made directly on the picture also repaint the button.
    connect(FPicture, &TPicture::Changed, this, &TVButton::Invalidate);
}

void TVButton::SetTextAlign(TAlignment value)
{
    if (StoreIfChanged(FTextAlign, value))
        Invalidate();
}

void TVButton::SetTextOfs(int value)
{
    if (StoreIfChanged(FTextOfs, value))
        Invalidate();
}

void TVButton::SetTextVertAlign(TVerticalAlignment value)
{
    if (StoreIfChanged(FTextVertAlign, value))
        Invalidate();
}

void TVButton::SetTextVertOfs(int value)
{
    if (StoreIfChanged(FTextVertOfs, value))
        Invalidate();
}

void TVButton::SetCaption(const QString& value)
{
    if (StoreIfChanged(FCaption, value))
        Invalidate();
}

void TVButton::SetMouseLeaveColor(TGraphicsColor value)
{
    if (StoreIfChanged(FMouseLeaveColor, value))
        Invalidate();
}

void TVButton::SetMouseEnterColor(TGraphicsColor value)
{
    if (StoreIfChanged(FMouseEnterColor, value))
        Invalidate();
}

// Shows at the next paint.
void TVButton::SetMouseDownColor(TGraphicsColor value)
{
    StoreIfChanged(FMouseDownColor, value);
}

// Shows at the next paint.
void TVButton::SetImageList(TImageList* value)
{
    FImageList = value;
}

void TVButton::SetImgAbsolutePos(bool value)
{
    if (StoreIfChanged(FImgAbsolutePos, value))
        Invalidate();
}

void TVButton::SetImgOfsX(int value)
{
    if (StoreIfChanged(FImgOfsX, value))
        Invalidate();
}

void TVButton::SetImgOfsY(int value)
{
    if (StoreIfChanged(FImgOfsY, value))
        Invalidate();
}

void TVButton::SetImageIndex(int value)
{
    if (StoreIfChanged(FImageIndex, value))
        Invalidate();
}

// The button keeps its own picture object and copies the content into it;
// no picture clears it.
void TVButton::SetPicture(TPicture* value)
{
    // Assigning the button's own picture would copy it onto itself, so it is skipped.
    if (value == FPicture)
        return;
    if (value)
        FPicture->Assign(*value);
    else
        FPicture->Clear();
    Invalidate();
}

void TVButton::SetImageSource(TVButtonImgSource value)
{
    if (StoreIfChanged(FImageSource, value))
        Invalidate();
}

void TVButton::SetOnPaintAdd(const TVButtonAddPaint& value)
{
    FOnPaintAdd = value;
}

TGraphicsColor TVButton::BackgroundColor() const
{
    // A press outranks hover, so the pressed color shows even when the pointer is over the button.
    if (PMouseDown)
        return FMouseDownColor;
    return FMouseEnter ? FMouseEnterColor : FMouseLeaveColor;
}

// Uses the caption size measured at the last Paint. E.g. width 150 and caption 60 wide give x 45
// when centered and 85 when right-aligned, with the right edge 5 pixels in.
TPoint TVButton::CaptionPosition() const
{
    // The offsets take any value; far ones put the caption off the button.
    const int w = Width();
    const int h = Height();
    TPoint at;
    switch (FTextAlign) {
    case taLeftJustify:
        at.X = FTextOfs;
        break;
    case taRightJustify:
        at.X = ClampAdd(w - FCaptionWidth - 5, FTextOfs);
        break;
    case taCenter:
        at.X = ClampAdd((w - FCaptionWidth) / 2, FTextOfs);
        break;
    }
    switch (FTextVertAlign) {
    case taAlignTop:
        at.Y = FTextVertOfs;
        break;
    case taAlignBottom:
        at.Y = ClampAdd(h - FCaptionHeight - 5, FTextVertOfs);
        break;
    case taVerticalCenter:
        at.Y = ClampAdd((h - FCaptionHeight) / 2, FTextVertOfs);
        break;
    }
    return at;
}

bool TVButton::LoadImage(TBitmap& image)
{
    switch (FImageSource) {
    case vbImageList:
        // False for a missing list or an index outside it, so nothing is drawn; the picture source
        // always succeeds, even when empty.
        if (!FImageList || FImageIndex < 0 || FImageIndex >= FImageList->Count())
            return false;
        FImageList->GetBitmap(FImageIndex, image);
        return true;
    case vbPicture:
        image.Assign(FPicture->Bitmap());
        return true;
    default:
        return false;
    }
}

void TVButton::Paint()
{
    BuildShapeIfStale();

    TCanvas& canvas = Canvas();
    canvas.Brush.Color = BackgroundColor();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, Width(), Height());

    // Measured on every paint so CaptionPosition sees the current font and caption.
    FCaptionWidth = canvas.TextWidth(FCaption);
    FCaptionHeight = canvas.TextHeight(FCaption);
    TPoint at = CaptionPosition();
    // The brush still holds the background, so the text cell blends in.
    canvas.TextOut(at.X, at.Y, FCaption);

    TBitmap image;
    if (LoadImage(image)) {
        // The image goes either at its absolute offsets or relative to the caption.
        if (FImgAbsolutePos)
            at = {FImgOfsX, FImgOfsY};
        else
            at = {ClampAdd(at.X, FImgOfsX), ClampAdd(at.Y, FImgOfsY)};
        // E.g. caption at (45, 11) with image offsets (-50, 0) gives (-5, 11), moved to (0, 11):
        // the image never starts left of or above the button.
        at.X = std::max(at.X, 0);
        at.Y = std::max(at.Y, 0);
        canvas.CopyRect(Rect(at.X, at.Y, ClampAdd(at.X, image.Width()), ClampAdd(at.Y, image.Height())), image.Canvas(),
            Rect(0, 0, image.Width(), image.Height()));
    }

    // With no image, at still holds the caption position, so the hook gets the caption's corner.
    FOnPaintAdd(this, &canvas, FCaptionWidth, FCaptionHeight, at.X, at.Y);
}

void TVButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // A handler run by the base call may destroy the button; the guard stops any member from being
    // touched afterwards.
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseDown(button, shift, x, y);
    if (guard.Destroyed())
        return;
    PMouseDown = true;
    SetFocus();
    Invalidate();
}

void TVButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseUp(button, shift, x, y);
    if (guard.Destroyed())
        return;
    PMouseDown = false;
    Invalidate();
}

void TVButton::MouseEnter()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseEnter();
    if (guard.Destroyed())
        return;
    FMouseEnter = true;
    Invalidate();
}

void TVButton::MouseLeave()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseLeave();
    if (guard.Destroyed())
        return;
    FMouseEnter = false;
    Invalidate();
}
