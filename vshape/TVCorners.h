#pragma once

// The six shape properties every control publishes.
struct TVCorners {
    int AngleRoundX = 20; // full width of a corner's ellipse
    int AngleRoundY = 20; // full height of it
    bool AngleRoundLeftTop = true;
    bool AngleRoundLeftBottom = true;
    bool AngleRoundRightTop = true;
    bool AngleRoundRightBottom = true;
};
