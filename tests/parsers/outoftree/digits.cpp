// An example parser plug-in built outside Quill's tree against the installed
// headers only: digits are numbers (type 2), everything else is plain (type 0).
// It has no settings, so it exports no ParserConfig.

#include <cstdint>
#include <cstring>

#include "VToken.h"

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    std::int32_t column = 1;
    const char* piece = text;
    while (*piece) {
        const bool digits = *piece >= '0' && *piece <= '9';
        const char* end = piece;
        std::int32_t characters = 0;
        while (*end && (*end >= '0' && *end <= '9') == digits) {
            // Characters of well-formed UTF-8: continuation bytes start none.
            characters += (static_cast<unsigned char>(*end) & 0xC0) != 0x80;
            ++end;
        }
        tokens->Add(TVToken::Create(piece, std::size_t(end - piece), characters, digits ? 2 : 0, column));
        column += characters;
        piece = end;
    }
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return VTOKEN_INTERFACE_VERSION;
}

VTOKEN_EXPORT const char* ParserStatusStr() noexcept
{
    return "digits: numbers and the rest";
}
