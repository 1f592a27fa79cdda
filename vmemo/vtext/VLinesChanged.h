#pragma once

#include <cstdint>

// Where the lines of one context changed since they were last taken, as one
// run: lines First to First + Removed - 1 of the lines then are now lines
// First to First + Inserted - 1, and the lines before and after the run are
// the same lines as then. Whatever keeps figures about the lines (where each
// line starts, for a screen reader) brings them up to date from it without
// comparing the lines, however the lines were changed.
struct TVLinesChanged {
    std::int32_t First = 0;
    std::int32_t Removed = 0;
    std::int32_t Inserted = 0;

    explicit operator bool() const noexcept { return Removed > 0 || Inserted > 0; }
};
