// "txt.dll": the default parser plug-in, a tokeniser for plain text and
// code-like text. Token types:
//   0 white space and control characters that start a line
//   1 words of ASCII letters (with digits, '_' and inner apostrophes)
//   2 numbers (digits with letters, inner '.' and exponent signs: 42, 3.14,
//     0x1F, 10px, 1e-9)
//   3 punctuation
//   4 quoted text: "..." and '...'; an unclosed '"' runs to the line's end
//   5 other non-ASCII characters: symbols, dashes, quotation marks, emoji
//   6 malformed UTF-8 bytes
//   7 brackets ( ) [ ] { } < >
//   8 words with non-ASCII letters (Cyrillic, Greek, accented Latin, CJK)
// By default white space joins the token before it and neighbouring pieces
// of one type form one token; ParserConfig(1) gives one token per piece.

#include <array>
#include <bitset>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <locale.h>
#include <string_view>
#include <wctype.h>

#include "TokenWriter.h"
#include "UTF8.h"
#include "VToken.h"

namespace {

enum TTxtType : std::int32_t {
    kSpace = 0,
    kWord = 1,
    kNumber = 2,
    kPunctuation = 3,
    kQuoted = 4,
    kSymbol = 5,
    kMalformed = 6,
    kBracket = 7,
    kForeignWord = 8,
};

bool MergeRuns = true;

// Unicode character classes, without touching the host's locale. Created when
// the plug-in is loaded and freed when it is unloaded.
class TUnicodeClasses {
public:
    TUnicodeClasses() noexcept : FLocale(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0)))
    {
        for (char32_t c = 0; c < kTwoByteEnd; ++c)
            FTwoByteLetters[c] = LocaleLetter(c);
    }
    TUnicodeClasses(const TUnicodeClasses&) = delete;
    TUnicodeClasses& operator=(const TUnicodeClasses&) = delete;
    ~TUnicodeClasses()
    {
        if (FLocale)
            freelocale(FLocale);
    }

    // Without the locale every non-ASCII character counts as a letter.
    bool IsLetter(char32_t c) const noexcept { return c < kTwoByteEnd ? FTwoByteLetters[c] : LocaleLetter(c); }
    // The no-break spaces count too, unlike in the C library's class.
    bool IsSpace(char32_t c) const noexcept
    {
        return c == 0xA0 || c == 0x2007 || c == 0x202F || (FLocale && iswspace_l(wint_t(c), FLocale));
    }

private:
    // Characters of up to two UTF-8 bytes (Latin, Greek, Cyrillic, Hebrew,
    // Arabic) are looked up in a table made once: asking the locale for
    // each character of a long line costs more than scanning it.
    static constexpr char32_t kTwoByteEnd = 0x800;

    bool LocaleLetter(char32_t c) const noexcept { return !FLocale || iswalnum_l(wint_t(c), FLocale); }

    locale_t FLocale;
    std::bitset<kTwoByteEnd> FTwoByteLetters;
};

const TUnicodeClasses Classes;

bool IsCombiningMark(char32_t c) noexcept
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF)
        || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F);
}

constexpr bool IsAsciiLetter(unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsDigit(unsigned char c) noexcept
{
    return c >= '0' && c <= '9';
}

constexpr bool IsBracket(unsigned char c) noexcept
{
    switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}': case '<': case '>':
        return true;
    default:
        return false;
    }
}

constexpr bool IsAsciiSpace(unsigned char c) noexcept
{
    return c <= ' ' || c == 0x7F;
}

constexpr bool IsAsciiPunctuation(unsigned char c) noexcept
{
    return c > ' ' && c < 0x7F && !IsAsciiLetter(c) && !IsDigit(c);
}

constexpr bool IsAsciiWordByte(unsigned char c) noexcept
{
    return IsAsciiLetter(c) || IsDigit(c) || c == '_';
}

// What a punctuation token runs over: not brackets, quotes or '_'.
constexpr bool IsPunctuationRunByte(unsigned char c) noexcept
{
    return IsAsciiPunctuation(c) && !IsBracket(c) && c != '_' && c != '"' && c != '\'';
}

// The classes of each byte, looked up once instead of compared in turn: the
// scanner's loops run over every byte of a text being loaded. Bytes from
// 0x80 on belong to none.
enum TByteClass : std::uint8_t { kSpaceByte = 1, kWordByte = 2, kPunctuationRunByte = 4 };

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const auto byte = static_cast<unsigned char>(c);
        classes[c] = std::uint8_t((IsAsciiSpace(byte) ? kSpaceByte : 0) | (IsAsciiWordByte(byte) ? kWordByte : 0)
                                  | (IsPunctuationRunByte(byte) ? kPunctuationRunByte : 0));
    }
    return classes;
}();

// What a piece starting with each byte is, looked up once instead of asked
// in turn: every piece of a loaded text starts here.
enum class TLead : std::uint8_t { Space, Digit, DoubleQuote, Apostrophe, Bracket, Punctuation, Word, NonAscii };

constexpr std::array<TLead, 256> kLeads = [] {
    std::array<TLead, 256> leads{};
    for (std::size_t c = 0; c < leads.size(); ++c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
            leads[c] = TLead::NonAscii;
        else if (IsAsciiSpace(byte))
            leads[c] = TLead::Space;
        else if (IsDigit(byte))
            leads[c] = TLead::Digit;
        else if (byte == '"')
            leads[c] = TLead::DoubleQuote;
        else if (byte == '\'')
            leads[c] = TLead::Apostrophe;
        else if (IsBracket(byte))
            leads[c] = TLead::Bracket;
        else if (IsAsciiPunctuation(byte) && byte != '_')
            leads[c] = TLead::Punctuation;
        else
            leads[c] = TLead::Word;  // letters and '_'
    }
    return leads;
}();

// One character of the line, decoded.
struct TCharacter {
    std::size_t Bytes = 0;
    char32_t Code = 0;
    bool Malformed = false;
};

// `at` must lie inside the line.
TCharacter CharacterAt(std::string_view line, std::size_t at) noexcept
{
    const auto lead = static_cast<unsigned char>(line[at]);
    if (lead < 0x80)
        return {1, lead, false};
    const std::string_view rest = line.substr(at);
    TCharacter c;
    c.Bytes = UTF8CharacterLength(rest);
    c.Code = UTF8Decode(rest);
    c.Malformed = c.Bytes == 1 && static_cast<unsigned char>(rest[0]) >= 0x80;
    return c;
}

bool IsWordCharacter(const TCharacter& c) noexcept
{
    if (c.Malformed)
        return false;
    if (c.Code < 0x80)
        return IsAsciiWordByte(static_cast<unsigned char>(c.Code));
    return Classes.IsLetter(c.Code) || IsCombiningMark(c.Code);
}

class TTxtScanner {
public:
    // Scans from `begin`, where a token starts at `column`.
    TTxtScanner(std::string_view line, TTokenSink& sink, std::size_t begin = 0, std::int32_t column = 1) noexcept
        : FLine(line), FSink(sink), FWriter(line, sink, MergeRuns, begin, column), FAt(begin) {}

    void Run() noexcept
    {
        while (FAt < FLine.size() && !FSink.Full())
            ScanPiece();
    }

private:
    unsigned char Byte(std::size_t at) const noexcept
    {
        return at < FLine.size() ? static_cast<unsigned char>(FLine[at]) : 0;
    }

    // Consumes one character.
    void Take() noexcept
    {
        FAt += Byte(FAt) < 0x80 ? 1 : UTF8CharacterLength(FLine.substr(FAt));
        ++FCharacters;
    }

    // Consumes the bytes from here on of the classes in `classes`, each an
    // ASCII character of one byte.
    void TakeAsciiWhile(std::uint8_t classes) noexcept
    {
        // A local index: the compiler must assume the text's bytes may alias the members.
        std::size_t at = FAt;
        const char* const bytes = FLine.data();
        const std::size_t size = FLine.size();
        // Long runs of spaces (a line padded out to a far column) eight at a time.
        if (classes & kSpaceByte) {
            constexpr std::uint64_t kEightSpaces = 0x2020202020202020ULL;
            std::uint64_t eight;
            while (size - at >= 8 && (std::memcpy(&eight, bytes + at, 8), eight == kEightSpaces))
                at += 8;
        }
        while (at < size && (kByteClasses[static_cast<unsigned char>(bytes[at])] & classes))
            ++at;
        FCharacters += std::int32_t(at - FAt);
        FAt = at;
    }

    void ScanPiece() noexcept
    {
        const std::size_t begin = FAt;
        FCharacters = 0;
        std::int32_t type;
        bool isSpace = false;
        switch (kLeads[static_cast<unsigned char>(FLine[FAt])]) {
        case TLead::Space:
            TakeAsciiWhile(kSpaceByte);
            type = kSpace;
            isSpace = true;
            break;
        case TLead::Digit:
            ScanNumber();
            type = kNumber;
            break;
        case TLead::DoubleQuote:
            ScanQuoted('"');
            type = kQuoted;
            break;
        case TLead::Apostrophe:
            if (std::memchr(FLine.data() + FAt + 1, '\'', FLine.size() - FAt - 1)) {
                ScanQuoted('\'');
                type = kQuoted;
            } else {
                Take();  // an apostrophe that closes nothing
                type = kPunctuation;
            }
            break;
        case TLead::Bracket:
            Take();
            type = kBracket;
            break;
        case TLead::Punctuation:
            TakeAsciiWhile(kPunctuationRunByte);
            type = kPunctuation;
            break;
        case TLead::Word:
            type = ScanWord();
            break;
        case TLead::NonAscii:
        default:
            type = ScanNonAscii(isSpace);
            break;
        }
        FWriter.Put(begin, FAt, FCharacters, type, isSpace);
    }

    std::int32_t ScanNonAscii(bool& isSpace) noexcept
    {
        const TCharacter c = CharacterAt(FLine, FAt);
        if (c.Malformed) {
            while (FAt < FLine.size() && CharacterAt(FLine, FAt).Malformed)
                Take();
            return kMalformed;
        }
        if (IsWordCharacter(c))
            return ScanWord();
        Take();
        if (Classes.IsSpace(c.Code)) {
            isSpace = true;
            return kSpace;
        }
        return kSymbol;
    }

    // Also takes the sign of an exponent: 3.14e-2, 1E+9.
    void ScanNumber() noexcept
    {
        const bool hex = Byte(FAt) == '0' && (Byte(FAt + 1) == 'x' || Byte(FAt + 1) == 'X');
        for (;;) {
            TakeAsciiWhile(kWordByte);  // digits, letters and '_'
            const unsigned char c = Byte(FAt);
            const unsigned char before = Byte(FAt - 1);
            const bool exponentSign = !hex && (c == '+' || c == '-') && (before == 'e' || before == 'E')
                && IsDigit(Byte(FAt + 1));
            if (!exponentSign && !(c == '.' && IsDigit(Byte(FAt + 1))))
                break;
            Take();
        }
    }

    // A closing quote ends the text; a backslash protects the next character.
    void ScanQuoted(unsigned char quote) noexcept
    {
        Take();
        while (FAt < FLine.size()) {
            const unsigned char c = Byte(FAt);
            Take();
            if (c == '\\' && FAt < FLine.size())
                Take();
            else if (c == quote)
                break;
        }
    }

    std::int32_t ScanWord() noexcept
    {
        bool foreign = false;
        while (FAt < FLine.size()) {
            // Most words are ASCII: no decoding for them.
            TakeAsciiWhile(kWordByte);
            if (FAt == FLine.size())
                break;
            const unsigned char lead = Byte(FAt);
            if (lead >= 0x80 && IsWordCharacter(CharacterAt(FLine, FAt))) {
                foreign = true;
                Take();
            } else if (Byte(FAt) == '\'' && FAt + 1 < FLine.size() && IsWordCharacter(CharacterAt(FLine, FAt + 1))) {
                Take();  // an apostrophe inside a word: don't, l'eau
            } else {
                break;
            }
        }
        return foreign ? kForeignWord : kWord;
    }

    std::string_view FLine;
    const TTokenSink& FSink;
    TTokenWriter FWriter;
    std::size_t FAt = 0;
    std::int32_t FCharacters = 0;
};

// How far past its last byte a piece may look to end: an apostrophe and the
// character after it, of up to four bytes.
constexpr std::uint32_t kLookahead = 5;

bool HasApostrophe(const char* bytes, std::size_t size) noexcept
{
    return size > 0 && std::memchr(bytes, '\'', size);
}

} // namespace

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    TTokenSink sink(tokens);
    TTxtScanner(text, sink).Run();
}

VTOKEN_EXPORT std::int32_t ParseLineSpans(const char* text, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    TTokenSink sink(spans, capacity);
    TTxtScanner(text, sink).Run();
    return sink.Count();
}

VTOKEN_EXPORT std::int32_t ParseLineSpansFrom(
    const char* text, std::uint32_t byte, std::int32_t column, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    return ScanSpansFrom<TTxtScanner>(text, byte, column, spans, capacity);
}

// An apostrophe opens quoted text when another follows anywhere on the line,
// so an edit that adds or removes one may change how the last apostrophe
// before it was read; every other piece looks only a few bytes ahead.
VTOKEN_EXPORT std::uint32_t ParseLineStableBefore(
    const char* text, std::uint32_t from, std::uint32_t to, const char* removed, std::uint32_t removedBytes) noexcept
{
    std::uint32_t stable = from;
    if (HasApostrophe(text + from, to - from) || HasApostrophe(removed, removedBytes)) {
        const void* last = from > 0 ? memrchr(text, '\'', from) : nullptr;
        if (last)
            stable = std::uint32_t(static_cast<const char*>(last) - text);
    }
    return stable > kLookahead ? stable - kLookahead : 0;
}

// 0 (the default): white space joins the token before it and neighbouring
// pieces of one type form one token; any other value: one token per piece.
VTOKEN_EXPORT void ParserConfig(std::int32_t onePiecePerToken) noexcept
{
    MergeRuns = onePiecePerToken == 0;
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return VTOKEN_INTERFACE_VERSION;
}

VTOKEN_EXPORT const char* ParserStatusStr() noexcept
{
    return "txt: plain text and code-like text; words, numbers, punctuation, quoted text, brackets, "
           "non-ASCII letters and symbols, malformed bytes";
}
