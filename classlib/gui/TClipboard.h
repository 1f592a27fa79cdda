#pragma once

#include <string>

// The system clipboard as UTF-8 text.
class TClipboard {
public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
};

TClipboard& Clipboard();
