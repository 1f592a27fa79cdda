#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "TList.h"

class TVParserLib;

// One stored line: its UTF-8 text, its length in characters and the tokens a
// parser plug-in split it into.
class TVLine {
public:
    TVLine() noexcept = default;
    TVLine(const TVLine&) = delete;
    TVLine& operator=(const TVLine&) = delete;
    ~TVLine() { ClearTokens(); }

    const std::string& LineStr() const noexcept { return FLineStr; }
    // Stores a different text and recounts StrLen; the same text changes nothing.
    void SetLineStr(std::string_view value);
    std::int32_t StrLen() const noexcept { return FStrLen; }

    // Destroys every token, first to last, through its own destructor, then
    // empties the list and lets go of the plug-in that made them.
    void ClearTokens() noexcept;

    // Hands the line to `parser`, whose tokens it then holds. The token list
    // must be empty.
    void Parse(TVParserLib& parser) noexcept;

    TList Tokens;  // TVToken objects in column order

private:
    std::string FLineStr;
    std::int32_t FStrLen = 0;
    TVParserLib* FTokenMaker = nullptr;  // the plug-in whose code frees Tokens
};
