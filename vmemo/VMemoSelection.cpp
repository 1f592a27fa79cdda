/*
 * Maps the cursor record's selection onto the column range it covers on a single line.
 */
#include "VMemoSelection.h"

#include <limits>

TVColumnRange SelectedColumns(const TVCursor& cursor, std::int32_t line) noexcept
{
    // Open-ended ranges end at the largest column, covering any line length.
    constexpr std::int32_t lineEnd = std::numeric_limits<std::int32_t>::max();
    if (!cursor.SelPres || line < cursor.SelYStart || line > cursor.SelYEnd)
        return {};
    const std::int32_t first = line == cursor.SelYStart ? cursor.SelXStart : 1;
    const std::int32_t last = line == cursor.SelYEnd ? cursor.SelXEnd : lineEnd;
    return {first, last};
}
