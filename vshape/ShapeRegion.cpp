#include "ShapeRegion.h"

#include <QImage>
#include <QRect>
#include <algorithm>
#include <vector>

#include "TCanvas.h"

namespace {

// The white pixels of a greyscale mask, row by row, as runs.
QRegion WhitePixels(const QImage& mask)
{
    std::vector<QRect> runs;
    for (int y = 0; y < mask.height(); ++y) {
        const uchar* line = mask.constScanLine(y);
        for (int x = 0; x < mask.width();) {
            if (line[x] != 0xFF) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && line[x] == 0xFF)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

} // namespace

QRegion ShapeRegion(int width, int height, const TVCorners& corners)
{
    if (width <= 0 || height <= 0)
        return {};
    const int ellipseWidth = std::clamp(corners.AngleRoundX, 0, std::min(width, LargestCornerEllipse));
    const int ellipseHeight = std::clamp(corners.AngleRoundY, 0, std::min(height, LargestCornerEllipse));

    // A rounded rectangle a little larger than its corner ellipses has the
    // same corners as a larger one: each quarter of it is, pixel for pixel,
    // that corner of the control. Where the control is no larger, the piece
    // is the whole control.
    const int pieceWidth = std::min(width, ellipseWidth + 4);
    const int pieceHeight = std::min(height, ellipseHeight + 4);
    QImage piece(pieceWidth, pieceHeight, QImage::Format_Grayscale8);
    piece.fill(0);
    {
        TCanvas canvas(&piece);
        canvas.Brush.Color = clWhite;
        canvas.RoundRect(0, 0, pieceWidth + 1, pieceHeight + 1, ellipseWidth, ellipseHeight);
    }
    const QRegion pieceShape = WhitePixels(piece);

    // Between the corners only the outline's left column and top row lie
    // outside; the corners are the piece's.
    QRegion shape(1, 1, width - 1, height - 1);
    const int left = pieceWidth / 2;
    const int top = pieceHeight / 2;
    const int right = pieceWidth - left;
    const int bottom = pieceHeight - top;
    const int toRight = width - pieceWidth;
    const int toBottom = height - pieceHeight;
    const struct {
        QRect InPiece;
        QPoint ToControl;
    } quarters[] = {
        {QRect(0, 0, left, top), QPoint(0, 0)},
        {QRect(left, 0, right, top), QPoint(toRight, 0)},
        {QRect(0, top, left, bottom), QPoint(0, toBottom)},
        {QRect(left, top, right, bottom), QPoint(toRight, toBottom)},
    };
    for (const auto& quarter : quarters)
        shape -= quarter.InPiece.translated(quarter.ToControl);
    for (const auto& quarter : quarters)
        shape += (pieceShape & quarter.InPiece).translated(quarter.ToControl);

    // A square corner takes in its whole quarter, outline pixels included.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    if (!corners.AngleRoundRightBottom)
        shape += QRect(halfWidth, halfHeight, width - halfWidth, height - halfHeight);
    if (!corners.AngleRoundRightTop)
        shape += QRect(halfWidth, 0, width - halfWidth, halfHeight);
    if (!corners.AngleRoundLeftBottom)
        shape += QRect(0, halfHeight, halfWidth, height - halfHeight);
    if (!corners.AngleRoundLeftTop)
        shape += QRect(0, 0, halfWidth, halfHeight);
    return shape;
}
