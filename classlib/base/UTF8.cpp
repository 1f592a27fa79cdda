/*
 * Counts and walks UTF-8 by characters, where every malformed byte counts as one character.
 * UTF8CharacterLength checks one sequence against the well-formed table. The scanners skip ASCII
 * eight bytes at a time and decode only at non-ASCII bytes, through a two-byte shortcut. The
 * position routines turn a 1-based character index into a byte offset, then step one character at
 * a time from there.
 */
#include "UTF8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsContinuation(unsigned char byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// Whether the eight bytes at `bytes` are all ASCII.
bool AllAscii(const char* bytes) noexcept
{
    // memcpy reads the eight bytes whatever their alignment; every caller makes sure eight are
    // left.
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080ULL) == 0;
}

// UTF8CharacterLength of the character at `at`, which is not ASCII; the
// two-byte letters of Latin, Greek and Cyrillic need no table.
std::size_t NonAsciiCharacterLength(std::string_view text, std::size_t at) noexcept
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // A lead byte of C2 to DF needs only a continuation byte after it, so the table is skipped: C3
    // A9 gives 2.
    if (lead >= 0xC2 && lead <= 0xDF && at + 1 < text.size() && IsContinuation(static_cast<unsigned char>(text[at + 1])))
        return 2;
    return UTF8CharacterLength(text.substr(at));
}

} // namespace

std::size_t UTF8CharacterLength(std::string_view text) noexcept
{
    if (text.empty())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t available = text.size();
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    // Ranges of the second byte follow the well-formed table of Unicode
    // (no overlongs, no surrogates, nothing above U+10FFFF).
    if (lead >= 0xC2 && lead <= 0xDF)
        return available >= 2 && IsContinuation(p[1]) ? 2 : 1;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (available < 3)
            return 1;
        // E0 must be followed by A0 or above, or the value would fit in two bytes; ED by at most
        // 9F, which keeps out the surrogates U+D800 to U+DFFF.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        return p[1] >= low && p[1] <= high && IsContinuation(p[2]) ? 3 : 1;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (available < 4)
            return 1;
        // F0 needs 90 or above to rule out overlongs, and F4 at most 8F, so nothing passes
        // U+10FFFF.
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return p[1] >= low && p[1] <= high && IsContinuation(p[2]) && IsContinuation(p[3]) ? 4 : 1;
    }
    return 1;
}

TUTF8Measure UTF8Measure(std::string_view text) noexcept
{
    TUTF8Measure measure;
    // Each pass consumes one character and the for-step counts it. An ASCII run adds its own eight
    // per word, and the break skips the step when a run ends the text: "aé" (61 C3 A9) gives
    // Length 2.
    for (std::size_t i = 0; i < text.size(); ++measure.Length) {
        // ASCII needs no decoding: eight bytes at a time while it lasts.
        while (text.size() - i >= 8 && AllAscii(text.data() + i)) {
            i += 8;
            measure.Length += 8;
        }
        if (i == text.size())
            break;
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else {
            const std::size_t bytes = NonAsciiCharacterLength(text, i);
            // Only a non-ASCII byte that stands alone as a character is malformed.
            measure.WellFormed = measure.WellFormed && bytes > 1;
            i += bytes;
        }
    }
    return measure;
}

std::int32_t UTF8Length(std::string_view text) noexcept
{
    return UTF8Measure(text).Length;
}

bool PrintableAscii(std::string_view text) noexcept
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= ' ' && c <= '~'; });
}

bool UTF8WellFormed(std::string_view text) noexcept
{
    for (std::size_t i = 0; i < text.size();) {
        while (text.size() - i >= 8 && AllAscii(text.data() + i))
            i += 8;
        if (i == text.size())
            break;
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
        } else {
            const std::size_t length = NonAsciiCharacterLength(text, i);
            if (length == 1)
                return false;
            i += length;
        }
    }
    return true;
}

std::size_t UTF8CharToByteIndex(std::string_view text, std::int32_t charIndex) noexcept
{
    if (charIndex < 1)
        return std::string_view::npos;
    std::size_t offset = 0;
    std::int32_t i = 1;
    // charIndex - i >= 8 keeps the jump from passing the target. For index 10 in "abcdefghij" it
    // stops at i 9, offset 8, and the loop then adds one to give 9.
    while (charIndex - i >= 8 && text.size() - offset >= 8 && AllAscii(text.data() + offset)) {
        offset += 8;
        i += 8;
    }
    for (; i < charIndex; ++i) {
        // Running out of text before the target means the target lies past length + 1; reaching
        // the target exactly at the end returns text.size().
        if (offset >= text.size())
            return std::string_view::npos;
        offset += static_cast<unsigned char>(text[offset]) < 0x80 ? 1 : UTF8CharacterLength(text.substr(offset));
    }
    return offset;
}

std::string UTF8Copy(std::string_view text, std::int32_t startCharIndex, std::int32_t charCount)
{
    if (charCount < 1)
        return {};
    const std::size_t begin = UTF8CharToByteIndex(text, startCharIndex);
    // A start of length + 1 is a valid position but has nothing to copy.
    if (begin == std::string_view::npos || begin >= text.size())
        return {};
    std::size_t end = begin;
    for (std::int32_t i = 0; i < charCount && end < text.size(); ++i)
        end += UTF8CharacterLength(text.substr(end));
    return std::string(text.substr(begin, end - begin));
}

void UTF8Delete(std::string& text, std::int32_t startCharIndex, std::int32_t charCount)
{
    if (charCount < 1)
        return;
    const std::size_t begin = UTF8CharToByteIndex(text, startCharIndex);
    if (begin == std::string_view::npos || begin >= text.size())
        return;
    std::size_t end = begin;
    // A view, so each substr step makes no copy of the string.
    const std::string_view view(text);
    for (std::int32_t i = 0; i < charCount && end < view.size(); ++i)
        end += UTF8CharacterLength(view.substr(end));
    text.erase(begin, end - begin);
}

void UTF8Insert(std::string_view source, std::string& text, std::int32_t startCharIndex)
{
    const std::size_t at = UTF8CharToByteIndex(text, startCharIndex);
    if (at == std::string_view::npos)
        return;
    text.insert(at, source);
}

char32_t UTF8Decode(std::string_view text) noexcept
{
    const std::size_t length = UTF8CharacterLength(text);
    if (length == 0)
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    switch (length) {
    case 1:
        // A lone byte is either ASCII or a malformed byte, which decodes to U+FFFD.
        return p[0] < 0x80 ? p[0] : 0xFFFD;
    case 2:
        // The masks keep only the payload bits: C3 A9 gives 0x03 << 6 | 0x29 = U+00E9.
        return char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
        return char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
    default:
        return char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
    }
}
