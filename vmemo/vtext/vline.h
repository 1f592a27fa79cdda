#pragma once

#include <cstdint>
#include <string_view>

#include "TList.h"

class TVParserLib;

// One stored line: its UTF-8 text, its length in characters and the tokens a
// parser plug-in split it into.
//
// The text is one plain NUL-terminated buffer rather than a std::string: a
// large text holds a million of these, and the smaller object keeps the store
// within its memory budget.
class TVLine {
public:
    TVLine() noexcept = default;
    TVLine(const TVLine&) = delete;
    TVLine& operator=(const TVLine&) = delete;
    ~TVLine();

    std::string_view LineStr() const noexcept { return {CStr(), FBytes}; }
    // NUL-terminated; "" for an empty line, never null.
    const char* CStr() const noexcept { return FLineStr ? FLineStr : ""; }
    // Stores a different text and recounts StrLen; the same text changes nothing.
    void SetLineStr(std::string_view value);
    // The same with StrLen already counted: `length` must be the character
    // count of `value`. Spares a second pass over a long line.
    void SetLineStr(std::string_view value, std::int32_t length);
    std::int32_t StrLen() const noexcept { return FStrLen; }

    // Destroys every token, first to last, through its own destructor, then
    // empties the list and lets go of the plug-in that made them.
    void ClearTokens() noexcept;

    // Hands the line to `parser`, whose tokens it then holds. The token list
    // must be empty.
    //
    // A plug-in reads the text only up to its first NUL byte, so a NUL inside
    // the line (pasted from another program) would leave the rest of the line
    // without tokens and thus unseen. The plug-in is shown NulStandIn in place
    // of each NUL instead: one character for one, so the tokens keep the
    // line's columns; the line's own text keeps its NUL bytes.
    void Parse(TVParserLib& parser) noexcept;

    // "␀", U+2400 SYMBOL FOR NULL.
    static constexpr std::string_view NulStandIn = "\xE2\x90\x80";

    TList Tokens;  // TVToken objects in column order

private:
    char* FLineStr = nullptr;  // C heap; null while the line is empty
    TVParserLib* FTokenMaker = nullptr;  // the plug-in whose code frees Tokens
    std::uint32_t FBytes = 0;
    std::int32_t FStrLen = 0;
};
