#pragma once

#include <cstdint>
#include <string_view>

// What the painter may safely draw of one item of a line's token list.
//
// Tokens come from a plug-in and are not trusted: the view never reaches
// past the token's NUL-terminated text, whatever FLen claims.
struct TVTokenView {
    std::string_view Text;    // at most FLen characters of the token's text
    std::int32_t Len = 0;     // characters in Text
    std::int32_t TokenType = 0;
    std::int32_t Start = 1;
};

// The view of `item` (a TVToken*) on a line of `lineLen` characters:
// - a null item or a null text gives an empty text;
// - the text is cut to FLen characters, and Len is what is actually there
//   (0 for a negative FLen);
// - a type outside 0 to 8 becomes 0;
// - Start is kept within 1 to lineLen + 1.
TVTokenView VTokenView(const void* item, std::int32_t lineLen) noexcept;
