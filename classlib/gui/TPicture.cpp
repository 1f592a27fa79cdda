#include "TPicture.h"

TPicture::TPicture(QObject* parent) : QObject(parent) {}

void TPicture::SetImage(const QImage& image)
{
    FBitmap.LoadFromImage(image);
    emit Changed();
}

void TPicture::Assign(TPicture& source)
{
    if (&source == this)
        return;
    FBitmap.Assign(source.FBitmap);
    emit Changed();
}
