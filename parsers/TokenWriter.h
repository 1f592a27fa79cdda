#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VToken.h"

// Turns the pieces a plug-in's scanner finds in a line into tokens:
// consecutive, covering every character, columns counted in characters. The
// tokens go either onto the host's list as objects (ParseLine) or into the
// host's span buffer (ParseLineSpans); both entry points run the same scanner
// through this writer, so they cannot give different tokens.
//
// With merging on, white space joins the token before it and neighbouring
// pieces of one type become one token. The colours stay the same (the memo
// draws white space as background whatever its type), while the number of
// token objects per line, which dominates the memory of a large text, drops
// several-fold.
// Where the finished tokens go.
class TTokenSink {
public:
    // Appends token objects to a line's token list.
    explicit TTokenSink(TList* tokens) noexcept : FTokens(tokens) {}
    // Writes spans into the host's buffer of `capacity`, counting all.
    TTokenSink(TVTokenSpan* spans, std::int32_t capacity) noexcept : FSpans(spans), FCapacity(capacity) {}

    // Writes at most `capacity` spans; the scanner stops once Full.
    static TTokenSink Stopping(TVTokenSpan* spans, std::int32_t capacity) noexcept
    {
        TTokenSink sink(spans, capacity);
        sink.FStops = true;
        return sink;
    }
    bool Full() const noexcept { return FStops && FCount >= FCapacity; }

    void Put(std::string_view line, const TVTokenSpan& span) noexcept
    {
        if (FTokens) {
            FTokens->Add(TVToken::Create(line.data() + span.Byte, span.Bytes, span.FLen, span.TokenType, span.Start));
            return;
        }
        if (FCount < FCapacity)
            FSpans[FCount] = span;
        ++FCount;
    }

    // The number of spans the line has, written or not.
    std::int32_t Count() const noexcept { return FCount; }
    std::int32_t Written() const noexcept { return FCount < FCapacity ? FCount : FCapacity; }

private:
    TList* FTokens = nullptr;
    TVTokenSpan* FSpans = nullptr;
    std::int32_t FCapacity = 0;
    std::int32_t FCount = 0;
    bool FStops = false;
};

class TTokenWriter {
public:
    // Tokens from byte `begin` on, the first of them at `column`.
    TTokenWriter(std::string_view line, TTokenSink& sink, bool mergeRuns, std::size_t begin = 0,
                 std::int32_t column = 1) noexcept
        : FLine(line), FSink(sink), FMergeRuns(mergeRuns), FPendingBegin(begin), FPendingEnd(begin), FColumn(column) {}
    TTokenWriter(const TTokenWriter&) = delete;
    TTokenWriter& operator=(const TTokenWriter&) = delete;
    ~TTokenWriter() { Flush(); }

    static constexpr std::int32_t kSpaceType = 0;

    // The piece of bytes [begin, end) holds `characters` characters; pieces
    // must come in order and without gaps.
    void Put(std::size_t begin, std::size_t end, std::int32_t characters, std::int32_t tokenType, bool isSpace) noexcept
    {
        if (FMergeRuns && FPendingEnd == begin && FPendingEnd > FPendingBegin
            && (isSpace || tokenType == FPendingType)) {
            FPendingEnd = end;
            FPendingCharacters += characters;
            return;
        }
        Flush();
        FPendingBegin = begin;
        FPendingEnd = end;
        FPendingCharacters = characters;
        FPendingType = isSpace ? kSpaceType : tokenType;
    }

private:
    void Flush() noexcept
    {
        if (FPendingEnd == FPendingBegin)
            return;
        FSink.Put(FLine, {std::uint32_t(FPendingBegin), std::uint32_t(FPendingEnd - FPendingBegin), FPendingCharacters,
                          FPendingType, FColumn});
        FColumn += FPendingCharacters;
        FPendingBegin = FPendingEnd;
    }

    std::string_view FLine;
    TTokenSink& FSink;
    bool FMergeRuns;
    std::size_t FPendingBegin = 0;
    std::size_t FPendingEnd = 0;
    std::int32_t FPendingCharacters = 0;
    std::int32_t FPendingType = 0;
    std::int32_t FColumn = 1;
};

// ParseLineSpansFrom for a scanner made of (line, sink, first byte, its
// column) whose Run stops once the sink is full.
template <typename Scanner>
std::int32_t ScanSpansFrom(const char* text, std::uint32_t byte, std::int32_t column, TVTokenSpan* spans,
                           std::int32_t capacity) noexcept
{
    const std::string_view line(text);
    if (byte > line.size() || capacity < 1)
        return 0;
    TTokenSink sink = TTokenSink::Stopping(spans, capacity);
    Scanner(line, sink, byte, column).Run();
    return sink.Written();
}
