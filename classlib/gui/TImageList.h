#pragma once

#include <QImage>
#include <QObject>
#include <vector>

#include "TEvents.h"

class TBitmap;

// A list of images of one size. A form description gives them as one strip
// (Bitmap), cut into Width-wide images from left to right, row by row.
class TImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Default Width", "16")
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_CLASSINFO("Default Height", "16")
    Q_PROPERTY(QImage Bitmap READ Strip WRITE SetStrip)

public:
    explicit TImageList(TComponent* owner = nullptr);

    int Width() const { return FWidth; }
    void SetWidth(int value);
    int Height() const { return FHeight; }
    void SetHeight(int value);

    int Count() const { return int(FImages.size()); }
    int Add(const QImage& image);
    void Clear() { FImages.clear(); }
    // Fills `bitmap` with image `index`; an index outside the list leaves it empty.
    void GetBitmap(int index, TBitmap& bitmap) const;

    QImage Strip() const;
    void SetStrip(const QImage& strip);

private:
    int FWidth = 16;
    int FHeight = 16;
    std::vector<QImage> FImages;
};
