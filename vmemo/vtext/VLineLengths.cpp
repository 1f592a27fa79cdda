/*
 * Counts lines per length in an ordered map, so the greatest key is the longest line.
 */
#include "VLineLengths.h"

void TVLineLengths::Add(std::int32_t length, std::int32_t lines)
{
    FLines[length] += lines;
}

void TVLineLengths::Remove(std::int32_t length, std::int32_t lines) noexcept
{
    const auto found = FLines.find(length);
    // An entry whose count falls to zero or below is erased, so Longest never reports an emptied
    // length.
    if (found != FLines.end() && (found->second -= lines) <= 0)
        FLines.erase(found);
}
