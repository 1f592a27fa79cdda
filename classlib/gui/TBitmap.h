#pragma once

#include <QImage>

#include "TCanvas.h"

// A bitmap in memory with its own canvas. A monochrome bitmap reads back as
// pure black and white: white stays white, everything else becomes black.
class TBitmap {
public:
    TBitmap();
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);
    bool Empty() const { return FImage.isNull(); }

    bool Monochrome() const { return FMonochrome; }
    void SetMonochrome(bool value) { FMonochrome = value; }

    TCanvas& Canvas() { return FCanvas; }

    // The pixels as drawn so far.
    QImage Image();
    void Assign(TBitmap& source);
    void LoadFromImage(const QImage& image);

private:
    // A bitmap may have a width before it has a height; it has pixels only
    // once it has both.
    int FWidth = 0;
    int FHeight = 0;
    QImage FImage;
    TCanvas FCanvas;
    bool FMonochrome = false;
};
