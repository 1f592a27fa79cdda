#include "VMemoClipboard.h"

#include <algorithm>

#include <QByteArray>
#include <QString>

#include "MemoryPages.h"
#include "TClipboard.h"
#include "UTF8.h"

void CopySelection(const TVMemoEditor& editor)
{
    // Sized from the pieces' lengths, then copied in one pass into the
    // clipboard's bytes. Well-formed text goes to the clipboard as it is; a
    // text with malformed bytes is decoded once, each replaced as the memo
    // shows it. Every other piece is a CR LF, which no UTF-8 sequence can run
    // into, so the joined text is well-formed, and decodes, as its pieces one
    // by one would.
    qsizetype size = 0;
    if (!editor.VisitSelection([&size](std::string_view piece) { size += qsizetype(piece.size()); }))
        return;
    QByteArray bytes(size, Qt::Uninitialized);
    char* out = bytes.data();
    PopulateForWriting(out, std::size_t(size));
    editor.VisitSelection([&out](std::string_view piece) { out = std::copy(piece.begin(), piece.end(), out); });
    if (UTF8WellFormed(std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        Clipboard().SetAsUTF8(bytes);
    else
        Clipboard().SetAsQString(QString::fromUtf8(bytes));
}

void PasteClipboard(TVMemoEditor& editor)
{
    editor.Paste(Clipboard().AsText());
}
