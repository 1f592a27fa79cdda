#pragma once

#include <string>

#include <QByteArray>
#include <QString>

// The system clipboard as UTF-8 text.
class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    // The text already in the clipboard's own form, for a caller that builds
    // a large text and should not have it converted once more.
    void SetAsQString(const QString& text);
    // Well-formed UTF-8, kept as it is: other programs take the clipboard's
    // text as UTF-8, and this program decodes it when it is read.
    void SetAsUTF8(const QByteArray& text);
};

TClipboard& Clipboard();
