#include "TPicture.h"

#include <QPixmap>

namespace {

// What a QPixmap converts to where a picture property is written with one (a
// .ui file's <pixmap>, through QUiLoader or uic's code): a picture of its
// image, which the property's setter copies into the control's own picture
// at once. So one per thread, filled anew by each conversion, serves them all
// and nothing is left to free.
TPicture* PictureOf(const QPixmap& pixmap)
{
    thread_local TPicture picture;
    picture.SetImage(pixmap.toImage());
    return &picture;
}

const bool PicturesConvertWithQPixmap = QMetaType::registerConverter<QPixmap, TPicture*>(PictureOf)
    && QMetaType::registerConverter<TPicture*, QPixmap>(
        [](TPicture* picture) { return picture ? QPixmap::fromImage(picture->Image()) : QPixmap(); });

} // namespace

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
