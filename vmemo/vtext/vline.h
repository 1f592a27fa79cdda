#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>
#include <string_view>
#include <utility>

#include "TList.h"
#include "UTF8.h"
#include "VTokenView.h"

class TVLineCarver;
class TVParserLib;

// A line's tokens as TVToken objects: those a plug-in appended through
// ParseLine, those the host made from spans it could not pack, or those made
// from the packed spans for a caller that asked for objects.
struct TVTokenObjects {
    TList Tokens;
    TVParserLib* Maker = nullptr;  // the plug-in whose code frees Tokens; null: the host's own
    bool MadeOnRequest = false;    // a copy of the packed spans, which may be dropped again
};

// One stored line: its UTF-8 text, its length in characters and its tokens.
//
// A large text holds millions of lines, so a line is one block of the C heap:
// a 12-byte head, the text, then the tokens packed in one byte each for most
// (type and length, with more bytes for a long token; the start is where the
// one before ended). A line of more than kTokensPerMark tokens also keeps, in
// between, marks: where some of its tokens start, at least one every
// kTokensPerMark tokens, so that painting or editing the end of a long line
// does not read it from its start. Tokens that cannot be packed (a plug-in of
// the old entry point, or spans with gaps, overlaps or odd fields) are kept
// as objects beside the line. Replacing the text makes a new block, so the
// line is made, never changed: Make, Remake and Destroy. Lines made in bulk
// may be carved from a large block shared with others (TVLineCarver);
// remade, a line moves to a block of its own.
class TVLine {
public:
    TVLine(const TVLine&) = delete;
    TVLine& operator=(const TVLine&) = delete;

    // A line of `text`, handed to `parser` (null: no tokens), its memory
    // carved by `carver` where it can. Safe on any thread when the parser
    // offers ParseLineSpans; otherwise on the GUI thread only.
    static TVLine* Make(std::string_view text, TVParserLib* parser, TVLineCarver* carver = nullptr);
    // `line` with its text replaced (`length` must be the text's character
    // count) and its tokens made again; `line` is gone afterwards. A plug-in
    // of the old entry point gets the line's own token list again, emptied
    // first; one that can resume is asked only for the tokens the edit may
    // have changed.
    static TVLine* Remake(TVLine* line, std::string_view text, std::int32_t length, TVParserLib* parser);
    // Frees the line and its tokens, each token through its own destructor.
    static void Destroy(TVLine* line) noexcept;

    std::string_view LineStr() const noexcept { return {Text(), FBytes}; }
    std::int32_t StrLen() const noexcept { return FStrLen; }

    // The tokens as objects: the line's own list, or else a list made now of
    // the packed tokens (empty when there are none), kept until
    // DropMadeTokens or until the line is remade.
    TList* TokenObjects();
    bool HasMadeTokens() const noexcept;
    void DropMadeTokens() noexcept;
    std::int32_t TokenCount() const noexcept;

    // Where a visit of the tokens starts: the first token by default.
    struct TTokenPosition {
        std::uint32_t Span = 0;     // index of the token
        std::uint32_t Byte = 0;     // its first byte in the text
        std::int32_t Column = 1;    // its first column
        std::uint32_t Packed = 0;   // its offset among the packed tokens
    };
    // A position at or before the token holding `column`: a line of many
    // tokens keeps one every kTokensPerMark tokens, so that painting the end
    // of a long line does not read it from its start.
    TTokenPosition TokensFrom(std::int32_t column) const noexcept;

    // Calls visit(const TVTokenView&) for each token in order while it
    // returns true, from `from` on; packed tokens are read in place, without
    // objects.
    template <typename Visit>
    void VisitTokens(Visit&& visit, TTokenPosition from = {}) const;

    // "␀", U+2400 SYMBOL FOR NULL, shown to the plug-in in place of each NUL
    // byte of the line: a plug-in reads the text only up to its first NUL,
    // and would leave the rest of the line without tokens and thus unseen.
    // One character for one, so the tokens keep the line's columns.
    static constexpr std::string_view NulStandIn = "\xE2\x90\x80";

private:
    TVLine() noexcept = default;
    ~TVLine() = default;

    static constexpr std::size_t kTextOffset = 12;
    // In FSpanInfo, below the number of packed spans:
    static constexpr std::uint32_t kHasObjects = 1;
    static constexpr std::uint32_t kCarved = 2;  // the memory is a carver's
    static constexpr int kSpanCountShift = 2;
    static constexpr std::size_t kMostPackedSpans = std::numeric_limits<std::uint32_t>::max() >> kSpanCountShift;

    char* Text() noexcept { return reinterpret_cast<char*>(this) + kTextOffset; }
    const char* Text() const noexcept { return reinterpret_cast<const char*>(this) + kTextOffset; }

    // A line of more than kTokensPerMark spans keeps, between its text and
    // its packed spans, the number of marks and of packed bytes, then the
    // marks, each a TTokenPosition.
    static constexpr std::uint32_t kTokensPerMark = 256;
    static constexpr std::size_t kMarkSize = sizeof(TTokenPosition);
    static constexpr std::size_t kMarksHeadSize = 8;
    static bool HasMarks(std::uint32_t spans) noexcept { return spans > kTokensPerMark; }
    unsigned char* MarksHead() noexcept { return reinterpret_cast<unsigned char*>(Text()) + FBytes; }
    const unsigned char* MarksHead() const noexcept { return reinterpret_cast<const unsigned char*>(Text()) + FBytes; }
    std::uint32_t MarkCount() const noexcept;
    TTokenPosition MarkAt(std::uint32_t index) const noexcept;
    // The last mark for which `atOrBefore` holds, marks being in order; the
    // line's start when none does.
    template <typename Predicate>
    TTokenPosition LastMarkWhere(Predicate atOrBefore) const noexcept
    {
        const auto marks = std::views::iota(std::uint32_t(0), MarkCount());
        const auto after = std::ranges::partition_point(
            marks, [&](std::uint32_t index) { return atOrBefore(MarkAt(index)); });
        const auto holding = std::uint32_t(after - marks.begin());
        return holding == 0 ? TTokenPosition{} : MarkAt(holding - 1);
    }
    const unsigned char* Packed() const noexcept;
    // The bytes of all packed spans.
    std::uint32_t PackedBytes() const noexcept;
    std::uint32_t SpanCount() const noexcept { return FSpanInfo >> kSpanCountShift; }
    // Reads one packed span at `at`, moving past it.
    static void ReadSpan(const unsigned char*& at, std::uint32_t& bytes, std::int32_t& type) noexcept;
    // The position of the first token that ends after `byte`.
    TTokenPosition FirstTokenEndingAfter(std::uint32_t byte) const noexcept;
    // Moves `at` past the token it is on.
    void Step(TTokenPosition& at) const noexcept;
    // The line's token objects, or null.
    TVTokenObjects* Objects() const noexcept;
    // Null removes them; may throw when memory is short.
    void SetObjects(TVTokenObjects* objects);

    // A line of `text` with room for `spans` packed spans in `packedBytes`
    // bytes and `marks` marks, its text copied; the caller writes the rest.
    static TVLine* Allocate(std::string_view text, std::int32_t length, std::uint32_t spans, std::uint32_t marks,
                            std::uint32_t packedBytes, TVLineCarver* carver = nullptr);
    static std::size_t AllocationSize(std::size_t textBytes, std::uint32_t spans, std::uint32_t marks,
                                      std::uint32_t packedBytes) noexcept;
    unsigned char* PackedForWriting(std::uint32_t marks) noexcept;
    // `wellFormed`: whether the text is well-formed UTF-8, where the caller knows.
    static TVLine* Build(std::string_view text, std::int32_t length, std::optional<bool> wellFormed,
                         TVParserLib* parser, TVTokenObjects* reused, TVLineCarver* carver = nullptr);
    // `old` with its text replaced, its tokens spliced from the old ones and
    // those the parser makes anew where the edit reaches; null when the
    // parser cannot say or its spans cannot be packed.
    static TVLine* Splice(const TVLine& old, std::string_view text, std::int32_t length, TVParserLib& parser);
    static void FreeObjects(TVTokenObjects* objects) noexcept;

    std::uint32_t FBytes = 0;
    std::int32_t FStrLen = 0;
    std::uint32_t FSpanInfo = 0;  // number of packed spans << kSpanCountShift, | kHasObjects, | kCarved
};

inline void TVLine::ReadSpan(const unsigned char*& at, std::uint32_t& bytes, std::int32_t& type) noexcept
{
    unsigned char byte = *at++;
    type = byte & 0x0F;
    std::uint32_t lengthLess1 = (byte >> 4) & 0x07;
    for (int shift = 3; byte & 0x80; shift += 7) {
        byte = *at++;
        lengthLess1 |= std::uint32_t(byte & 0x7F) << shift;
    }
    bytes = lengthLess1 + 1;
}

template <typename Visit>
void TVLine::VisitTokens(Visit&& visit, TTokenPosition from) const
{
    const std::uint32_t spans = SpanCount();
    if (spans > 0) {
        const std::string_view text = LineStr();
        const bool byteCharacters = std::uint32_t(FStrLen) == FBytes;
        const unsigned char* at = Packed() + from.Packed;
        std::uint32_t begin = from.Byte;
        TVTokenView view;
        view.Start = from.Column;
        for (std::uint32_t i = from.Span; i < spans; ++i) {
            std::uint32_t bytes = 0;
            ReadSpan(at, bytes, view.TokenType);
            view.Text = text.substr(begin, bytes);
            view.Len = byteCharacters ? std::int32_t(bytes) : UTF8Length(view.Text);
            if (!visit(std::as_const(view)))
                return;
            begin += bytes;
            view.Start += view.Len;
        }
        return;
    }
    const TVTokenObjects* objects = Objects();
    if (!objects)
        return;
    for (void* item : objects->Tokens)
        if (!visit(VTokenView(item, FStrLen)))
            return;
}
