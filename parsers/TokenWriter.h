#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "VToken.h"

// Turns the pieces a plug-in's scanner finds in a line into tokens on the
// host's list: consecutive, covering every character, columns counted in
// characters.
//
// With merging on, white space joins the token before it and neighbouring
// pieces of one type become one token. The colours stay the same (the memo
// draws white space as background whatever its type), while the number of
// token objects per line, which dominates the memory of a large text, drops
// several-fold.
class TTokenWriter {
public:
    TTokenWriter(std::string_view line, TList* tokens, bool mergeRuns) noexcept
        : FLine(line), FTokens(tokens), FMergeRuns(mergeRuns) {}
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
        FTokens->Add(TVToken::Create(FLine.data() + FPendingBegin, FPendingEnd - FPendingBegin,
                                     FPendingCharacters, FPendingType, FColumn));
        FColumn += FPendingCharacters;
        FPendingBegin = FPendingEnd;
    }

    std::string_view FLine;
    TList* FTokens;
    bool FMergeRuns;
    std::size_t FPendingBegin = 0;
    std::size_t FPendingEnd = 0;
    std::int32_t FPendingCharacters = 0;
    std::int32_t FPendingType = 0;
    std::int32_t FColumn = 1;
};
