/*
 * Keeps a bitmap's pixels in a QImage that its own canvas paints into. Before each resize, read or
 * replacement, the canvas's painter is flushed so that it never outlives or misses the image it
 * draws on. The monochrome setting changes only how pixels are read back, never the stored image.
 */
#include "TBitmap.h"

#include <QPainter>
#include <algorithm>

TBitmap::TBitmap() : FCanvas(&FImage) {}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == FWidth && height == FHeight)
        return;
    // The canvas's painter points at FImage, so it must end before FImage is replaced.
    FCanvas.Flush();
    FWidth = width;
    FHeight = height;
    if (width == 0 || height == 0) {
        FImage = QImage();
        return;
    }
    // New pixels start white, as a freshly created bitmap does.
    QImage resized(width, height, QImage::Format_RGB32);
    resized.fill(Qt::white);
    if (!FImage.isNull()) {
        QPainter painter(&resized);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // Source mode copies the old pixels unblended: growing 2x2 to 4x3 keeps the top-left 2x2
        // and leaves the rest white, and shrinking crops.
        painter.drawImage(0, 0, FImage);
    }
    FImage = resized;
}

QImage TBitmap::Image()
{
    FCanvas.Flush();
    if (!FMonochrome || FImage.isNull())
        return FImage;
    QImage mono = FImage.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < mono.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(mono.scanLine(y));
        for (int x = 0; x < mono.width(); ++x)
            line[x] = (line[x] & 0xFFFFFF) == 0xFFFFFF ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return mono;
}

void TBitmap::Assign(TBitmap& source)
{
    if (&source == this)
        return;
    LoadFromImage(source.Image());
    FMonochrome = source.FMonochrome;
}

void TBitmap::LoadFromImage(const QImage& image)
{
    FCanvas.Flush();
    // A null image leaves the size at 0 by 0.
    FImage = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_ARGB32);
    FWidth = FImage.width();
    FHeight = FImage.height();
}
