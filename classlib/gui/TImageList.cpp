/*
 * Holds images of one Width by Height size, and joins them into, or cuts them from, the single
 * strip that the Bitmap property reads and writes.
 */
#include "TImageList.h"

#include <QPainter>

#include "TBitmap.h"

TImageList::TImageList(TComponent* owner) : QObject(owner) {}

void TImageList::SetWidth(int value)
{
    // Non-positive or unchanged sizes are ignored; a new size drops every image, since none fits
    // it.
    if (value > 0 && value != FWidth) {
        FWidth = value;
        FImages.clear();
    }
}

void TImageList::SetHeight(int value)
{
    if (value > 0 && value != FHeight) {
        FHeight = value;
        FImages.clear();
    }
}

int TImageList::Add(const QImage& image)
{
    // Scaled to the list's size, ignoring aspect ratio, so Strip can place each image at a fixed
    // step.
    FImages.push_back(image.convertToFormat(QImage::Format_ARGB32).scaled(FWidth, FHeight));
    return Count() - 1;
}

void TImageList::GetBitmap(int index, TBitmap& bitmap) const
{
    if (index < 0 || index >= Count()) {
        bitmap.LoadFromImage(QImage());
        return;
    }
    bitmap.LoadFromImage(FImages[std::size_t(index)]);
}

QImage TImageList::Strip() const
{
    if (FImages.empty())
        return {};
    QImage strip(FWidth * Count(), FHeight, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    for (int i = 0; i < Count(); ++i)
        painter.drawImage(i * FWidth, 0, FImages[std::size_t(i)]);
    return strip;
}

void TImageList::SetStrip(const QImage& strip)
{
    FImages.clear();
    // Only whole cells are cut: with 16 by 16 images, a 40 by 16 strip gives two images.
    for (int y = 0; y + FHeight <= strip.height(); y += FHeight)
        for (int x = 0; x + FWidth <= strip.width(); x += FWidth)
            Add(strip.copy(x, y, FWidth, FHeight));
}
