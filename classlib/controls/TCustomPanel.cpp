#include "TCustomPanel.h"

#include "StoreIfChanged.h"

TCustomPanel::TCustomPanel(TComponent* owner) : TWinControl(owner)
{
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
    if (value >= 1 && StoreIfChanged(FBevelWidth, value))
        Invalidate();
}

void TCustomPanel::SetBorderWidth(int value)
{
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
    if (cut != bvSpace) {
        const TGraphicsColor light = cut == bvRaised ? clWhite : clGray;
        const TGraphicsColor dark = cut == bvRaised ? clGray : clWhite;
        for (int i = 0; i < FBevelWidth; ++i) {
            Canvas().Pen.Color = light;
            Canvas().Line(rect.Left + i, rect.Bottom - 1 - i, rect.Left + i, rect.Top + i);
            Canvas().Line(rect.Left + i, rect.Top + i, rect.Right - 1 - i, rect.Top + i);
            Canvas().Pen.Color = dark;
            Canvas().Line(rect.Right - 1 - i, rect.Top + i, rect.Right - 1 - i, rect.Bottom - 1 - i);
            Canvas().Line(rect.Left + i, rect.Bottom - 1 - i, rect.Right - 1 - i, rect.Bottom - 1 - i);
        }
    }
    rect = Rect(rect.Left + FBevelWidth, rect.Top + FBevelWidth, rect.Right - FBevelWidth, rect.Bottom - FBevelWidth);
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
        rect = Rect(rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    }
    DrawBevel(rect, FBevelOuter);
    rect = Rect(rect.Left + FBorderWidth, rect.Top + FBorderWidth, rect.Right - FBorderWidth, rect.Bottom - FBorderWidth);
    DrawBevel(rect, FBevelInner);

    if (Caption().isEmpty())
        return;
    Canvas().Brush.Style = bsClear;
    const int x = rect.Left + (rect.Width() - Canvas().TextWidth(Caption())) / 2;
    const int y = rect.Top + (rect.Height() - Canvas().TextHeight(Caption())) / 2;
    Canvas().TextOut(x, y, Caption());
}

TPanel::TPanel(TComponent* owner) : TCustomPanel(owner)
{
    SetTabStop(false);
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
}
