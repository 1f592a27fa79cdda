// "clike.dll": a syntax colourer for C, C++, Java, JavaScript and similar
// languages, one line at a time. Token types:
//   0 white space
//   1 identifiers (non-ASCII characters count as identifier characters)
//   2 numbers (42, 0x1F, 3.14e-2, 10UL, .5)
//   3 operators and other punctuation
//   4 comments: // to the end of the line, /* ... */ within the line
//   5 brackets ( ) [ ] { }
//   6 string and character literals
//   7 keywords and built-in type names
//   8 preprocessor lines (# as the first visible character)
// Lines are tokenised on their own, so a block comment that spans lines is
// coloured on its first line only.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TokenWriter.h"
#include "UTF8.h"
#include "VToken.h"

namespace {

enum TCLikeType : std::int32_t {
    kSpace = 0,
    kIdentifier = 1,
    kNumber = 2,
    kOperator = 3,
    kComment = 4,
    kBracket = 5,
    kLiteral = 6,
    kKeyword = 7,
    kPreprocessor = 8,
};

constexpr const char* kDefaultKeywords =
    "alignas alignof auto bool break case catch char char8_t char16_t char32_t class const consteval "
    "constexpr constinit const_cast continue co_await co_return co_yield decltype default delete do "
    "double dynamic_cast else enum explicit export extern false final float for friend function goto "
    "if import inline int let long module mutable namespace new noexcept nullptr null operator "
    "override package private protected public register reinterpret_cast requires return short "
    "signed sizeof static static_assert static_cast struct super switch template this throw throws "
    "true try typedef typeid typename union unsigned using var virtual void volatile wchar_t while "
    "yield";

// Sorted, for binary search.
std::vector<std::string> Keywords;

void SetKeywords(const char* list)
{
    Keywords.clear();
    std::string_view rest(list);
    while (!rest.empty()) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos)
            break;
        const std::size_t end = std::min(rest.find(' ', begin), rest.size());
        Keywords.emplace_back(rest.substr(begin, end - begin));
        rest.remove_prefix(end);
    }
    std::sort(Keywords.begin(), Keywords.end());
}

// Fills the default keywords when the plug-in is loaded.
struct TDefaultKeywords {
    TDefaultKeywords() { SetKeywords(kDefaultKeywords); }
} DefaultKeywords;

bool IsKeyword(std::string_view word)
{
    return std::binary_search(Keywords.begin(), Keywords.end(), word);
}

bool IsDigit(unsigned char c) noexcept
{
    return c >= '0' && c <= '9';
}

bool IsIdentifierStart(unsigned char c) noexcept
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$' || c >= 0x80;
}

bool IsSpace(unsigned char c) noexcept
{
    return c <= ' ' || c == 0x7F;
}

bool IsBracket(unsigned char c) noexcept
{
    switch (c) {
    case '(': case ')': case '[': case ']': case '{': case '}':
        return true;
    default:
        return false;
    }
}

bool IsOperator(unsigned char c) noexcept
{
    return c > ' ' && c < 0x7F && !IsIdentifierStart(c) && !IsDigit(c) && !IsBracket(c) && c != '"' && c != '\'';
}

class TCLikeScanner {
public:
    // Scans from `begin`, where a token starts at `column`.
    TCLikeScanner(std::string_view line, TTokenSink& sink, std::size_t begin = 0, std::int32_t column = 1) noexcept
        : FLine(line), FSink(sink), FWriter(line, sink, false, begin, column), FAt(begin) {}

    void Run() noexcept
    {
        const std::size_t firstVisible = std::min(FLine.find_first_not_of(" \t"), FLine.size());
        if (FAt == 0 && firstVisible > 0)
            Emit(0, firstVisible, kSpace);
        if (Byte(firstVisible) == '#') {
            if (FAt <= firstVisible)
                Emit(firstVisible, FLine.size(), kPreprocessor);
            return;
        }
        FAt = std::max(FAt, firstVisible);
        while (FAt < FLine.size() && !FSink.Full())
            ScanPiece();
    }


private:
    unsigned char Byte(std::size_t at) const noexcept
    {
        return at < FLine.size() ? static_cast<unsigned char>(FLine[at]) : 0;
    }

    bool At(const char* text) const noexcept
    {
        return FLine.substr(FAt).starts_with(text);
    }

    void Emit(std::size_t begin, std::size_t end, std::int32_t type) noexcept
    {
        const std::string_view piece = FLine.substr(begin, end - begin);
        FWriter.Put(begin, end, UTF8Length(piece), type, type == kSpace);
    }

    void ScanPiece() noexcept
    {
        const std::size_t begin = FAt;
        const unsigned char c = Byte(FAt);
        std::int32_t type = kOperator;
        if (IsSpace(c)) {
            while (FAt < FLine.size() && IsSpace(Byte(FAt)))
                ++FAt;
            type = kSpace;
        } else if (At("//")) {
            FAt = FLine.size();
            type = kComment;
        } else if (At("/*")) {
            const std::size_t close = FLine.find("*/", FAt + 2);
            FAt = close == std::string_view::npos ? FLine.size() : close + 2;
            type = kComment;
        } else if (c == '"' || c == '\'') {
            ScanLiteral(c);
            type = kLiteral;
        } else if (IsDigit(c) || (c == '.' && IsDigit(Byte(FAt + 1)))) {
            ScanNumber();
            type = kNumber;
        } else if (IsIdentifierStart(c)) {
            while (FAt < FLine.size() && (IsIdentifierStart(Byte(FAt)) || IsDigit(Byte(FAt))))
                ++FAt;
            type = IsKeyword(FLine.substr(begin, FAt - begin)) ? kKeyword : kIdentifier;
        } else if (IsBracket(c)) {
            ++FAt;
            type = kBracket;
        } else {
            // Operators up to the next piece of another kind, or a comment.
            do
                ++FAt;
            while (FAt < FLine.size() && IsOperator(Byte(FAt)) && !At("//") && !At("/*"));
            type = kOperator;
        }
        Emit(begin, FAt, type);
    }

    void ScanLiteral(unsigned char quote) noexcept
    {
        ++FAt;
        while (FAt < FLine.size()) {
            const unsigned char c = Byte(FAt++);
            if (c == '\\' && FAt < FLine.size())
                ++FAt;
            else if (c == quote)
                break;
        }
    }

    void ScanNumber() noexcept
    {
        while (FAt < FLine.size()) {
            const unsigned char c = Byte(FAt);
            const unsigned char before = Byte(FAt - 1);
            const bool exponentSign = (c == '+' || c == '-') && (before == 'e' || before == 'E' || before == 'p' || before == 'P');
            if (IsDigit(c) || IsIdentifierStart(c) || c == '.' || c == '\'' || exponentSign)
                ++FAt;
            else
                break;
        }
    }

    std::string_view FLine;
    const TTokenSink& FSink;
    TTokenWriter FWriter;
    std::size_t FAt = 0;
};

// How far past its last byte a piece may look to end: "//" or "/*" after an
// operator.
constexpr std::uint32_t kLookahead = 2;

} // namespace

VTOKEN_EXPORT void ParseLine(const char* text, TList* tokens) noexcept
{
    TTokenSink sink(tokens);
    TCLikeScanner(text, sink).Run();
}

VTOKEN_EXPORT std::int32_t ParseLineSpans(const char* text, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    TTokenSink sink(spans, capacity);
    TCLikeScanner(text, sink).Run();
    return sink.Count();
}

VTOKEN_EXPORT std::int32_t ParseLineSpansFrom(
    const char* text, std::uint32_t byte, std::int32_t column, TVTokenSpan* spans, std::int32_t capacity) noexcept
{
    return ScanSpansFrom<TCLikeScanner>(text, byte, column, spans, capacity);
}

// An edit up to the first visible character, which may make the line a
// preprocessor line or no longer one, reaches back to the line's start: the
// blanks before that character are one token that ends after the edit.
VTOKEN_EXPORT std::uint32_t ParseLineStableBefore(
    const char*, std::uint32_t from, std::uint32_t, const char*, std::uint32_t) noexcept
{
    return from > kLookahead ? from - kLookahead : 0;
}

// Replaces the keywords by the space-separated words of `keywords`; null
// restores the built-in C, C++, Java and JavaScript set.
VTOKEN_EXPORT void ParserConfig(const char* keywords) noexcept
{
    SetKeywords(keywords ? keywords : kDefaultKeywords);
}

VTOKEN_EXPORT std::int32_t ParserStatus() noexcept
{
    return VTOKEN_INTERFACE_VERSION;
}

VTOKEN_EXPORT const char* ParserStatusStr() noexcept
{
    return "clike: C-like syntax; identifiers, numbers, operators, comments, brackets, literals, "
           "keywords, preprocessor lines";
}
