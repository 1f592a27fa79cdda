#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// UTF-8 routines that count characters (code points) rather than bytes.
//
// Text is held as byte strings. A byte that does not start a well-formed
// sequence (a stray continuation byte, an overlong or truncated sequence, a
// surrogate, a value above U+10FFFF) counts as one character of its own, so
// every byte string has a character count and nothing ever reads past its end.
// Character positions are 1-based.

// Length in bytes of the character that starts at `text[0]` (1 to 4); 0 only
// for an empty view.
std::size_t UTF8CharacterLength(std::string_view text) noexcept;

std::int32_t UTF8Length(std::string_view text) noexcept;
// UTF8Length and UTF8WellFormed of one text in one pass over it.
struct TUTF8Measure {
    std::int32_t Length = 0;
    bool WellFormed = true;
};
TUTF8Measure UTF8Measure(std::string_view text) noexcept;
// Whether every byte is a printable ASCII character, ' ' to '~'.
bool PrintableAscii(std::string_view text) noexcept;
// Whether the text is well-formed UTF-8 throughout.
bool UTF8WellFormed(std::string_view text) noexcept;

// Byte offset of the character at 1-based position `charIndex`; a position
// just past the last character gives text.size(). Positions outside
// 1 .. length + 1 give npos.
std::size_t UTF8CharToByteIndex(std::string_view text, std::int32_t charIndex) noexcept;

// Up to `charCount` characters from position `startCharIndex`. A start before
// 1 or past the end, or a count below 1, gives the empty string.
std::string UTF8Copy(std::string_view text, std::int32_t startCharIndex, std::int32_t charCount);

// Removes up to `charCount` characters from position `startCharIndex`; a start
// outside the text or a count below 1 changes nothing.
void UTF8Delete(std::string& text, std::int32_t startCharIndex, std::int32_t charCount);

// Inserts `source` before the character at `startCharIndex`; a position of
// length + 1 appends. Any other position changes nothing.
void UTF8Insert(std::string_view source, std::string& text, std::int32_t startCharIndex);

// The code point of the character at the start of `text`, or U+FFFD for a
// malformed byte.
char32_t UTF8Decode(std::string_view text) noexcept;
