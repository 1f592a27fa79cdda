#pragma once

#include <QImage>

#include "TBitmap.h"
#include "TVCorners.h"

// The window shape drawn the plain way, on a monochrome bitmap as large as
// the control: black everywhere, then the rounded rectangle one pixel wider
// and taller than the control in white with the canvas's default black pen,
// then the square corners' quarters in white. It costs the control's area, so
// it serves as the reference for small controls only.
inline QImage BitmapShape(int width, int height, const TVCorners& corners)
{
    TBitmap mask;
    mask.SetMonochrome(true);
    mask.SetWidth(width);
    mask.SetHeight(height);

    TCanvas& canvas = mask.Canvas();
    canvas.Brush.Color = clBlack;
    canvas.FillRect(0, 0, mask.Width(), mask.Height());

    canvas.Brush.Color = clWhite;
    canvas.RoundRect(0, 0, width + 1, height + 1, corners.AngleRoundX, corners.AngleRoundY);

    if (!corners.AngleRoundRightBottom)
        canvas.FillRect(width / 2, height / 2, width + 1, height + 1);
    if (!corners.AngleRoundRightTop)
        canvas.FillRect(width / 2, 0, width + 1, height / 2);
    if (!corners.AngleRoundLeftBottom)
        canvas.FillRect(0, height / 2, width / 2, height + 1);
    if (!corners.AngleRoundLeftTop)
        canvas.FillRect(0, 0, width / 2, height / 2);
    return mask.Image();
}

inline bool InsideBitmapShape(const QImage& shape, int x, int y)
{
    return (shape.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}
