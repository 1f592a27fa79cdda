#include "VMemoClipboard.h"

#include <QStringDecoder>

#include "TClipboard.h"

void CopySelection(const TVMemoEditor& editor)
{
    // Sized from the pieces' lengths, then decoded piece by piece straight
    // into the clipboard's text: the selection's bytes are read once. Every
    // other piece is a CR LF, which no UTF-8 sequence can run into, so
    // decoding each piece on its own gives the decoding of the joined text;
    // a decoder that kept state would carry a line's cut-off sequence into
    // the CR LF and swallow the CR.
    qsizetype bytes = 0;
    if (!editor.VisitSelection([&bytes](std::string_view piece) { bytes += qsizetype(piece.size()); }))
        return;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text(decoder.requiredSpace(bytes), Qt::Uninitialized);
    QChar* out = text.data();
    editor.VisitSelection([&](std::string_view piece) {
        out = decoder.appendToBuffer(out, QByteArrayView(piece.data(), qsizetype(piece.size())));
    });
    text.truncate(out - text.constData());
    Clipboard().SetAsQString(text);
}

void PasteClipboard(TVMemoEditor& editor)
{
    editor.Paste(Clipboard().AsText());
}
