#pragma once

#include <QRegion>

#include "TVCorners.h"

// The window shape of a control of width × height: the pixels a rounded
// rectangle one pixel wider and taller than the control covers, drawn with a
// black one-pixel outline, so that the outline leaves the left column and the
// top row outside while its right and bottom parts fall beyond the control.
// Each square corner then takes in its whole quarter, split at width div 2 and
// height div 2. Empty for a control without pixels.
//
// Only the corners are drawn, so the cost follows the corner ellipses, not
// the control's area. An ellipse is at most as large as the control, as the
// rounded-rectangle drawing has it, and at most LargestCornerEllipse pixels
// each way: a larger one, bigger than any screen shows of a corner, is built
// at that size, so that no setting makes the shape costly.
QRegion ShapeRegion(int width, int height, const TVCorners& corners);

inline constexpr int LargestCornerEllipse = 4096;
