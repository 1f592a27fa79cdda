#include "VMemoRepaintRows.h"

#include <algorithm>

TVRowSpan RowsToRepaint(const std::vector<TVInkReach>& reach, std::int32_t changed, TVInkReach changedReach,
    std::int32_t rows, std::int32_t rowHeight)
{
    const std::int64_t height = rowHeight;
    const auto rowAt = [&](std::int64_t y) {
        return std::int32_t(std::clamp<std::int64_t>(y < 0 ? -1 : y / height, 0, rows));
    };
    TVRowSpan span{
        rowAt(changed * height - changedReach.Above), rowAt((changed + 1) * height + changedReach.Below - 1)};

    std::vector<std::int32_t> reaching;
    for (std::size_t row = 0; row < reach.size(); ++row)
        if (!reach[row].Zero())
            reaching.push_back(std::int32_t(row));
    for (bool grown = true; grown;) {
        grown = false;
        for (std::int32_t row : reaching) {
            if (row >= span.First && row <= span.Last)
                continue;
            const std::int64_t top = row * height - reach[std::size_t(row)].Above;
            const std::int64_t bottom = (row + 1) * height + reach[std::size_t(row)].Below;
            if (top < (span.Last + 1) * height && bottom > span.First * height) {
                span.First = std::min(span.First, row);
                span.Last = std::max(span.Last, row);
                grown = true;
            }
        }
    }
    return span;
}
