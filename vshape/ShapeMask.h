#pragma once

class TBitmap;

// The six shape properties every control publishes.
struct TVCorners {
    int AngleRoundX = 20; // full width of a corner's ellipse
    int AngleRoundY = 20; // full height of it
    bool AngleRoundLeftTop = true;
    bool AngleRoundLeftBottom = true;
    bool AngleRoundRightTop = true;
    bool AngleRoundRightBottom = true;
};

// Draws the window shape of a control of width × height into `mask`: white
// inside, black outside. The rounded rectangle is drawn one pixel wider and
// taller than the control with the canvas's default black pen, so its outline
// leaves the left column and the top row outside while the right and bottom
// parts fall beyond the mask. Each square corner then fills its quarter.
void DrawShapeMask(TBitmap& mask, int width, int height, const TVCorners& corners);
