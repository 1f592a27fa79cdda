/*
 * Paints a control's window shape into a monochrome bitmap: first all black, then a white rounded
 * rectangle, then white quarters for the corners that are square.
 */
#include "ShapeMask.h"

#include "TBitmap.h"

void DrawShapeMask(TBitmap& mask, int width, int height, const TVCorners& corners)
{
    const int w = width;
    const int h = height;
    mask.SetMonochrome(true);
    mask.SetWidth(w);
    mask.SetHeight(h);

    TCanvas& canvas = mask.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(0, 0, mask.Width(), mask.Height());

    canvas.Brush.Color = clWhite;
    // The right and bottom edges sit one pixel past the bitmap, so that part of the outline is
    // clipped off.
    canvas.RoundRect(0, 0, w + 1, h + 1, corners.AngleRoundX, corners.AngleRoundY);

    if (!corners.AngleRoundRightBottom)
        canvas.FillRect(w / 2, h / 2, w + 1, h + 1);
    if (!corners.AngleRoundRightTop)
        canvas.FillRect(w / 2, 0, w + 1, h / 2);
    if (!corners.AngleRoundLeftBottom)
        canvas.FillRect(0, h / 2, w / 2, h + 1);
    if (!corners.AngleRoundLeftTop)
        canvas.FillRect(0, 0, w / 2, h / 2);
}
