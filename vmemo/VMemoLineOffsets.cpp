/*
 * Keeps line and character totals per block in FBlocks, plus the grand totals, so a lookup adds
 * whole blocks and reads at most one block's lines from `lines`. Count builds everything anew.
 * Replace recounts only the run of blocks that an edit touched, so later blocks may hold fewer
 * than kBlockLines lines.
 */
#include "VMemoLineOffsets.h"

#include <algorithm>

#include "vline.h"

namespace {

std::int64_t WithBreak(const TList& lines, std::int32_t line)
{
    return std::int64_t(static_cast<const TVLine*>(lines[line])->StrLen()) + 1;
}

} // namespace

void TVMemoLineOffsets::CountInto(std::vector<TBlock>& blocks, const TList& lines, std::int32_t first,
    std::int32_t end)
{
    while (first < end) {
        TBlock block;
        // 600 lines give blocks of 256, 256 and 88.
        block.Lines = std::min(kBlockLines, end - first);
        for (std::int32_t line = first; line < first + block.Lines; ++line)
            block.Characters += WithBreak(lines, line);
        blocks.push_back(block);
        first += block.Lines;
    }
}

void TVMemoLineOffsets::Count(const TList& lines)
{
    FBlocks.clear();
    CountInto(FBlocks, lines, 0, lines.Count());
    FLineCount = lines.Count();
    FCharacters = 0;
    for (const TBlock& block : FBlocks)
        FCharacters += block.Characters;
}

void TVMemoLineOffsets::Replace(const TList& lines, std::int32_t first, std::int32_t removed,
    std::int32_t inserted)
{
    first = std::clamp(first, 0, FLineCount);
    removed = std::clamp(removed, 0, FLineCount - first);
    // The blocks from the one holding `first` to the one holding the last
    // line removed are counted again, as one run of lines.
    std::size_t from = 0;
    std::int32_t runStart = 0;
    // Stops at the last block, so an insertion at the end recounts that block.
    while (from + 1 < FBlocks.size() && runStart + FBlocks[from].Lines <= first)
        runStart += FBlocks[from++].Lines;
    std::size_t to = from;
    std::int32_t runEnd = runStart;
    std::int64_t runCharacters = 0;
    const std::int32_t lastRemoved = first + std::max(removed, 1);
    while (to < FBlocks.size() && runEnd < lastRemoved) {
        runEnd += FBlocks[to].Lines;
        runCharacters += FBlocks[to++].Characters;
    }
    std::vector<TBlock> counted;
    CountInto(counted, lines, runStart, runEnd - removed + inserted);
    FBlocks.erase(FBlocks.begin() + std::ptrdiff_t(from), FBlocks.begin() + std::ptrdiff_t(to));
    FBlocks.insert(FBlocks.begin() + std::ptrdiff_t(from), counted.begin(), counted.end());
    FLineCount += inserted - removed;
    // The total changes by the difference instead of being summed again over all blocks.
    FCharacters -= runCharacters;
    for (const TBlock& block : counted)
        FCharacters += block.Characters;
}

std::int64_t TVMemoLineOffsets::LineStart(const TList& lines, std::int32_t line) const
{
    if (line >= FLineCount)
        return FCharacters;
    std::int64_t start = 0;
    std::int32_t blockStart = 0;
    for (const TBlock& block : FBlocks) {
        if (line < blockStart + block.Lines) {
            for (std::int32_t before = blockStart; before < line; ++before)
                start += WithBreak(lines, before);
            return start;
        }
        start += block.Characters;
        blockStart += block.Lines;
    }
    return start;
}

std::int32_t TVMemoLineOffsets::LineAt(const TList& lines, std::int64_t offset) const
{
    if (offset >= FCharacters)
        return std::max(FLineCount - 1, 0);
    std::int64_t start = 0;
    std::int32_t blockStart = 0;
    for (const TBlock& block : FBlocks) {
        if (offset < start + block.Characters) {
            // The loop has no bound of its own; it ends because the block's total, counted from
            // these same lines, exceeds `offset`.
            for (std::int32_t line = blockStart;; ++line) {
                start += WithBreak(lines, line);
                if (offset < start)
                    return line;
            }
        }
        start += block.Characters;
        blockStart += block.Lines;
    }
    return std::max(FLineCount - 1, 0);
}
