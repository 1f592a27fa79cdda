/*
 * Paints a panel from the outside in: background, an optional one-pixel black frame, the outer
 * bevel, a border gap, the inner bevel, and finally the caption centred in what remains. Each
 * setter stores a value only when it passes its range check and differs from the current one, and
 * repaints only then. TPanel turns off the tab stop and attaches itself to an owner that is a
 * widget.
 */
#include "TCustomPanel.h"

#include <algorithm>
#include <cstdint>

#include "ClampedMath.h"
#include "StoreIfChanged.h"

namespace {

// `rect` shrunk by `by` on every side, turned inside out for a large `by`.
TRect Inset(const TRect& rect, int by)
{
    return Rect(ClampAdd(rect.Left, by), ClampAdd(rect.Top, by), ClampSub(rect.Right, by), ClampSub(rect.Bottom, by));
}

} // namespace

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner)
{
    // The default size is 170 by 50, and the panel is a tab stop, which TPanel turns off again.
    SetBounds(0, 0, 170, 50);
    SetTabStop(true);
}

void TCustomPanel::SetBevelInner(TBevelCut value)
{
    if (StoreIfChanged(FBevelInner, value))
        Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut value)
{
    if (StoreIfChanged(FBevelOuter, value))
        Invalidate();
}

void TCustomPanel::SetBevelWidth(int value)
{
    // Widths below 1 are ignored and the old width is kept.
    if (value >= 1 && StoreIfChanged(FBevelWidth, value))
        Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
    // Negative border widths are ignored.
    if (value >= 0 && StoreIfChanged(FBorderWidth, value))
        Invalidate();
}

void TCustomPanel::SetBorderStyle(TBorderStyle value)
{
    if (StoreIfChanged(FBorderStyle, value))
        Invalidate();
}

void TCustomPanel::DrawBevel(TRect& rect, TBevelCut cut)
{
    if (cut == bvNone)
        return;
    // A bvSpace bevel draws nothing, but it still takes up its width through the inset below.
    if (cut != bvSpace) {
        // Raised bevels are light at the top and left and dark at the bottom and right; lowered
        // bevels swap the two colours.
        const TGraphicsColor light = cut == bvRaised ? clWhite : clGray;
        const TGraphicsColor dark = cut == bvRaised ? clGray : clWhite;
        // Once the bevel's lines meet in the middle it fills the rectangle;
        // a wider bevel draws no more.
        const std::int64_t across = std::min(std::int64_t(rect.Right) - rect.Left, std::int64_t(rect.Bottom) - rect.Top);
        // For example, a rectangle 10 wide and 5 high gives across 5, and (5 + 1) / 2 = 3. With a
        // bevel width of 4, only 3 lines are drawn.
        const int lines = int(std::clamp<std::int64_t>((across + 1) / 2, 0, FBevelWidth));
        for (int i = 0; i < lines; ++i) {
            Canvas().Pen.Color = light;
            // Line i traces a frame inset by i. Right and Bottom are exclusive, hence the - 1.
            Canvas().Line(rect.Left + i, rect.Bottom - 1 - i, rect.Left + i, rect.Top + i);
            Canvas().Line(rect.Left + i, rect.Top + i, rect.Right - 1 - i, rect.Top + i);
            Canvas().Pen.Color = dark;
            Canvas().Line(rect.Right - 1 - i, rect.Top + i, rect.Right - 1 - i, rect.Bottom - 1 - i);
            Canvas().Line(rect.Left + i, rect.Bottom - 1 - i, rect.Right - 1 - i, rect.Bottom - 1 - i);
        }
    }
    // The rectangle is inset by the full bevel width even when fewer lines were drawn.
    rect = Inset(rect, FBevelWidth);
}

void TCustomPanel::Paint()
{
    TRect rect = Rect(0, 0, Width(), Height());
    Canvas().Brush.Color = Color();
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(rect);
    if (FBorderStyle == bsSingle) {
        Canvas().Pen.Color = clBlack;
        Canvas().Brush.Style = bsClear;
        Canvas().Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
        // The frame uses one pixel on every side.
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    DrawBevel(rect, FBevelOuter);
    // The border width is an unpainted gap between the two bevels, so it shows the background
    // colour.
    rect = Inset(rect, FBorderWidth);
    DrawBevel(rect, FBevelInner);

    if (Caption().isEmpty())
        return;
    Canvas().Brush.Style = bsClear;
    // Centred in 64 bits: a border wider than the panel turns the rectangle
    // inside out by up to twice the largest int.
    const std::int64_t x = rect.Left + (std::int64_t(rect.Right) - rect.Left - Canvas().TextWidth(Caption())) / 2;
    const std::int64_t y = rect.Top + (std::int64_t(rect.Bottom) - rect.Top - Canvas().TextHeight(Caption())) / 2;
    Canvas().TextOut(ClampToInt(x), ClampToInt(y), Caption());
}

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner)
{
    // TPanel is a plain container, so it drops the tab stop that TCustomPanel set.
    SetTabStop(false);
    // Only an owner that is a widget becomes the parent. Otherwise the panel stays without a
    // parent until SetParent is called.
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
}
