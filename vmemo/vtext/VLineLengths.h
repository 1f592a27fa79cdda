#pragma once

#include <cstdint>
#include <map>

// How many lines of a context have each length, so that the longest line is
// known at once. The horizontal scroll strip asks for it on every drag step,
// and scanning a large text each time would not keep up with the pointer.
//
// Ordered by length, and holding one entry per distinct length, so a text of
// a million lines needs only a few dozen entries.
class TVLineLengths {
public:
    void Add(std::int32_t length, std::int32_t lines = 1);
    // `length` must have been added before, as often.
    void Remove(std::int32_t length, std::int32_t lines = 1) noexcept;
    // The greatest length counted; 0 when there is none.
    std::int32_t Longest() const noexcept { return FLines.empty() ? 0 : FLines.rbegin()->first; }

private:
    std::map<std::int32_t, std::int32_t> FLines;  // length → number of lines
};
