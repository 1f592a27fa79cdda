// Test plug-in: one token per run of equal characters, spaces left out. A
// digit's run has the digit's value as its type ('9' is outside the types);
// any other run has type 0. "1122 33" gives "11" (type 1, column 1), "22"
// (type 2, column 3) and "33" (type 3, column 6).

#include <cstdint>
#include <cstring>

#include "UTF8.h"
#include "VToken.h"

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    const std::string_view line(text, std::strlen(text));
    std::size_t at = 0;
    std::int32_t column = 1;
    while (at < line.size()) {
        const std::string_view character = line.substr(at, UTF8CharacterLength(line.substr(at)));
        std::size_t end = at;
        std::int32_t length = 0;
        while (end < line.size() && line.substr(end, character.size()) == character) {
            end += character.size();
            ++length;
        }
        if (character != " ") {
            const char first = character[0];
            const std::int32_t type = first >= '0' && first <= '9' ? first - '0' : 0;
            tokens->Add(TVToken::Create(line.data() + at, end - at, length, type, column));
        }
        at = end;
        column += length;
    }
}
