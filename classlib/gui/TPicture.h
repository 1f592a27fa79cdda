#pragma once

#include <QImage>
#include <QObject>

#include "TBitmap.h"

// A picture held in bitmap form. Form descriptions set it through Image.
class TPicture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QImage Image READ Image WRITE SetImage)

public:
    explicit TPicture(QObject* parent = nullptr);

    TBitmap& Bitmap() { return FBitmap; }
    int Width() const { return FBitmap.Width(); }
    int Height() const { return FBitmap.Height(); }

    QImage Image() { return FBitmap.Image(); }
    void SetImage(const QImage& image);

    // Copies the other picture's content; nothing of it is kept.
    void Assign(TPicture& source);
    void Clear() { SetImage(QImage()); }

signals:
    void Changed();

private:
    TBitmap FBitmap;
};
