#pragma once

#include <QImage>
#include <QRegion>

// The white pixels of a mask as a region: what a shaped control keeps of its
// rectangle.
QRegion RegionFromMask(const QImage& mask);
