#pragma once

#include <cstdint>

#include "vtext.h"

// A run of columns of one line, both ends included; empty when First > Last.
struct TVColumnRange {
    std::int32_t First = 1;
    std::int32_t Last = 0;

    bool Empty() const noexcept { return First > Last; }
};

// The columns of `line` (1-based) that the cursor record's selection covers:
// from SelXStart on its first line to SelXEnd on its last, whole lines in
// between. A range that runs to the end of its line ends at the largest
// column, whatever the line's length. Nothing is selected while SelPres is
// false.
TVColumnRange SelectedColumns(const TVCursor& cursor, std::int32_t line) noexcept;
