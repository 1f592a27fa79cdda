/*
 * Walks the text one UTF-8 character at a time with UTF8CharacterLength and UTF8Decode, and sorts
 * each code point with IsControl and IsBlankControl.
 */
#include "SingleLineText.h"

#include "UTF8.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

bool IsControl(char32_t codePoint)
{
    // C0 (below space), DEL, and the C1 block from 0x80 to 0x9F.
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// Line and paragraph breaks of every kind, tabs and form feeds.
bool IsBlankControl(char32_t codePoint)
{
    switch (codePoint) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case 0x85:   // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

} // namespace

std::string SingleLineText(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        const std::size_t length = UTF8CharacterLength(rest);
        const char32_t codePoint = UTF8Decode(rest);
        at += length;
        // A one-byte step over a byte at 0x80 or above means that byte does not start well-formed
        // UTF-8. It is replaced, not decoded.
        if (length == 1 && static_cast<unsigned char>(rest[0]) >= 0x80)
            result += kReplacementCharacter;
        else if (IsBlankControl(codePoint)) {
            result += ' ';
            // CR followed by LF yields one space: "a\r\nb" becomes "a b", but "a\n\rb" becomes "a
            // b" (two spaces).
            if (codePoint == U'\r' && at < text.size() && text[at] == '\n')
                ++at;
        } else if (!IsControl(codePoint))
            result += rest.substr(0, length);
    }
    return result;
}

bool HoldsControlCharacter(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::string_view rest = text.substr(at);
        if (IsControl(UTF8Decode(rest)))
            return true;
        at += UTF8CharacterLength(rest);
    }
    return false;
}
