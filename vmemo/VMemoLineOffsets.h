#pragma once

#include <cstdint>
#include <vector>

#include "TList.h"

// Where each line of a memo's text starts, counted in characters of the text
// the lines make when a break follows each, without adding up every line
// before it: the lines are counted in blocks of consecutive lines, each block
// knowing how many lines and characters it holds. Finding a line or an offset
// walks the blocks, then the lines of one block; an edit counts again only
// the blocks it touched. A text of a million lines is some four thousand
// blocks.
//
// `lines` is the context's list of TVLine, which the index reads lengths
// from; it must hold the lines last counted.
class TVMemoLineOffsets {
public:
    // Counts the lines afresh.
    void Count(const TList& lines);
    // Lines first to first + removed - 1 of the lines last counted are now
    // lines first to first + inserted - 1 of `lines`; those before them are
    // the same, and those after them the same lines moved along.
    void Replace(const TList& lines, std::int32_t first, std::int32_t removed, std::int32_t inserted);

    std::int32_t LineCount() const noexcept { return FLineCount; }
    // Every line's characters plus one for its break.
    std::int64_t Characters() const noexcept { return FCharacters; }
    // The offset of the first character of `line`; Characters() for a line at
    // or past the count.
    std::int64_t LineStart(const TList& lines, std::int32_t line) const;
    // The line holding `offset` or the break after it; the last line for an
    // offset at or past the end, 0 without lines.
    std::int32_t LineAt(const TList& lines, std::int64_t offset) const;

    // How many lines a block holds when counted afresh.
    static constexpr std::int32_t kBlockLines = 256;

private:
    struct TBlock {
        std::int32_t Lines = 0;
        std::int64_t Characters = 0;
    };

    // Appends blocks for lines first to end - 1.
    static void CountInto(std::vector<TBlock>& blocks, const TList& lines, std::int32_t first, std::int32_t end);

    std::vector<TBlock> FBlocks;
    std::int32_t FLineCount = 0;
    std::int64_t FCharacters = 0;
};
