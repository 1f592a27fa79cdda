/*
 * Upper-cases UTF-8 text one code point at a time. UTF8UpperCase steps through the text with
 * UTF8CharacterLength and UTF8Decode, maps each code point through one shared TUnicodeCase, and
 * writes the result back with AppendUTF8. TUnicodeCase keeps its own C.UTF-8 locale object, so the
 * process's locale is never changed.
 */
#include "UTF8UpperCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

#include "UTF8.h"

namespace {

// The case tables of the "C.UTF-8" locale, without touching the process's
// own locale.
class TUnicodeCase {
public:
    // newlocale returns locale_t(0) on failure; Upper then leaves every non-ASCII character as it
    // is.
    TUnicodeCase() noexcept : FLocale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0))) {}
    TUnicodeCase(const TUnicodeCase&) = delete;
    TUnicodeCase& operator=(const TUnicodeCase&) = delete;
    ~TUnicodeCase()
    {
        if (FLocale)
            freelocale(FLocale);
    }

    char32_t Upper(char32_t c) const noexcept
    {
        // ASCII is mapped without the locale, so it is upper-cased even when no locale could be
        // made: 'q' (0x71) minus 0x20 gives 'Q'.
        if (c < 0x80)
            return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
        return FLocale ? char32_t(towupper_l(wint_t(c), FLocale)) : c;
    }

private:
    locale_t FLocale;
};

void AppendUTF8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string UTF8UpperCase(std::string_view text)
{
    // Built on the first call only, and never replaced afterwards.
    static const TUnicodeCase unicodeCase;
    std::string upper;
    // Only a first guess: an upper-case form may take a different number of bytes, and the string
    // grows as needed.
    upper.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        const std::size_t length = UTF8CharacterLength(rest);
        // A one-byte step over a byte of 0x80 or above is taken as malformed, and that byte is
        // copied unchanged.
        const bool malformed = length == 1 && static_cast<unsigned char>(rest[0]) >= 0x80;
        if (malformed)
            upper += rest[0];
        else
            AppendUTF8(upper, unicodeCase.Upper(UTF8Decode(rest)));
        i += length;
    }
    return upper;
}
