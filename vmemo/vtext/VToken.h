#pragma once

// The token that a parser plug-in appends to a line's token list.
//
// Host and plug-ins share this header and TList.h. A plug-in creates tokens
// with TVToken::Create and appends them to the list it is given; the host
// reads the four fields and destroys each token with `delete`, which runs
// through the token's virtual destructor, i.e. through the creating plug-in's
// own copy of the code below. Every allocation uses the C heap, so host and
// plug-in need not share a C++ runtime.
//
// Build a plug-in with hidden visibility and -fno-gnu-unique so that its copy
// of this code stays private to it and the library can really be unloaded.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "TList.h"

// The version of this interface; a plug-in may report it from ParserStatus.
// Version 2 adds the optional entry point ParseLineSpans (below): a plug-in
// that exports it reports a line's tokens as spans written into a buffer the
// host provides, with no allocation and no copy of text per token. The host
// then keeps them in a few bytes each, loads large texts several times
// faster, and may tokenise lines on every core at once. Version 3 adds the
// optional pair ParseLineSpansFrom and ParseLineStableBefore: with them the
// host tokenises again only the part of a line that an edit can change, so a
// key typed into a line of 200,000 characters costs what it costs in a short
// one. Plug-ins of earlier versions keep working unchanged.
#define VTOKEN_INTERFACE_VERSION 3

// Marks the four entry points of a plug-in: C names, exported.
#define VTOKEN_EXPORT extern "C" __attribute__((visibility("default")))

class TVToken {
public:
    virtual ~TVToken()
    {
        if (FText != InlineText())
            std::free(FText);
    }

    TVToken(const TVToken&) = delete;
    TVToken& operator=(const TVToken&) = delete;

    char* FText;             // UTF-8, NUL-terminated, owned by the token
    std::int32_t FLen;       // characters (code points) in FText
    std::int32_t TokenType;  // 0 to 8
    std::int32_t Start;      // 1-based column of the first character

    // A token holding `bytes` bytes of `text` (`length` characters), in one
    // allocation: the text follows the fields. Out of memory ends the process,
    // as nothing may throw out of a plug-in.
    static TVToken* Create(const char* text, std::size_t bytes, std::int32_t length,
                           std::int32_t tokenType, std::int32_t start) noexcept
    {
        void* memory = std::malloc(InlineOffset() + bytes + 1);
        if (!memory)
            std::abort();
        TVToken* token = new (memory) TVToken(tokenType, start);
        token->StoreInline(text, bytes, length);
        return token;
    }

    // Replaces the text with a copy of `bytes` bytes of `text`.
    void SetText(const char* text, std::size_t bytes, std::int32_t length) noexcept
    {
        char* copy = static_cast<char*>(std::malloc(bytes + 1));
        if (!copy)
            std::abort();
        std::memcpy(copy, text, bytes);
        copy[bytes] = '\0';
        if (FText != InlineText())
            std::free(FText);
        FText = copy;
        FLen = length;
    }

    static void operator delete(void* token) noexcept { std::free(token); }

private:
    TVToken(std::int32_t tokenType, std::int32_t start) noexcept
        : FText(nullptr), FLen(0), TokenType(tokenType), Start(start) {}

    // The inline text starts right after Start, in the padding at the end of
    // the object on 64-bit systems, which saves a few bytes per token.
    static constexpr std::size_t InlineOffset() noexcept
    {
        return sizeof(void*) + sizeof(char*) + 3 * sizeof(std::int32_t);
    }
    char* InlineText() noexcept { return reinterpret_cast<char*>(this) + InlineOffset(); }

    void StoreInline(const char* text, std::size_t bytes, std::int32_t length) noexcept
    {
        FText = InlineText();
        std::memcpy(FText, text, bytes);
        FText[bytes] = '\0';
        FLen = length;
    }
};

// One token as ParseLineSpans reports it: where it lies in the line's text
// instead of a copy of it. The fields mean what TVToken's mean.
struct TVTokenSpan {
    std::uint32_t Byte;      // offset of the first byte in the text
    std::uint32_t Bytes;     // bytes of the token's text
    std::int32_t FLen;       // characters (code points) in those bytes
    std::int32_t TokenType;  // 0 to 8
    std::int32_t Start;      // 1-based column of the first character
};

// The entry points a plug-in exports, under these exact names:
//   void ParseLine(const char* text, TList* tokens);
//   std::int32_t ParseLineSpans(const char* text, TVTokenSpan* spans,
//                               std::int32_t capacity);   optional
//   std::int32_t ParseLineSpansFrom(const char* text, std::uint32_t byte,
//                                   std::int32_t column, TVTokenSpan* spans,
//                                   std::int32_t capacity);   optional, with
//   std::uint32_t ParseLineStableBefore(const char* text, std::uint32_t from,
//                                       std::uint32_t to, const char* removed,
//                                       std::uint32_t removedBytes);
//   void ParserConfig(...);            arguments are the plug-in's choice
//   std::int32_t ParserStatus();
//   const char* ParserStatusStr(...);  arguments are the plug-in's choice
// ParseLine gets the line's UTF-8 text (NUL-terminated, never null) and the
// line's empty token list, and appends the line's tokens in column order.
// ParseLineSpans gets the same text and writes the line's tokens in column
// order into `spans`, at most `capacity` of them (0 allowed, `spans` may then
// be null), and returns how many the line has; when that is more than
// `capacity`, the host calls again with room enough. It must give the same
// tokens as ParseLine, allocate nothing per token, and be safe to call from
// several threads at once. When a plug-in exports it, the host calls it in
// place of ParseLine.
//
// The last two let the host tokenise a long line again after an edit
// without reading all of it. A plug-in exports both or neither, and only
// when the tokens it gives from the first byte of any of its tokens on
// depend on nothing before that byte.
// ParseLineSpansFrom gets the whole line and the first byte and column of
// one of its tokens, and writes the tokens from that one on, as
// ParseLineSpans would, stopping after `capacity` (at least 1); it returns
// how many it wrote, fewer than `capacity` only when the line ended.
// ParseLineStableBefore tells how far back an edit reaches: the line is now
// `text`, whose bytes [from, to) replaced the `removedBytes` bytes at
// `removed`; it returns a byte at or before `from` such that every token of
// the old line that ended at or before that byte is still a token of the
// new one. A plug-in that looks only a few bytes past a token to end it
// returns `from` less those few; one whose token can depend on a far
// character (a quote closed anywhere later on the line) goes back further
// when the edit touches such a character. Both must be safe to call from
// several threads at once, and allocate nothing.
using TParseLine = void (*)(const char* text, TList* tokens);
using TParseLineSpans = std::int32_t (*)(const char* text, TVTokenSpan* spans, std::int32_t capacity);
using TParseLineSpansFrom = std::int32_t (*)(const char* text, std::uint32_t byte, std::int32_t column,
                                             TVTokenSpan* spans, std::int32_t capacity);
using TParseLineStableBefore = std::uint32_t (*)(const char* text, std::uint32_t from, std::uint32_t to,
                                                 const char* removed, std::uint32_t removedBytes);
using TParserConfig = void (*)();
using TParserStatus = std::int32_t (*)();
using TParserStatusStr = const char* (*)();
