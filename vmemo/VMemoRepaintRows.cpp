#include "VMemoRepaintRows.h"

#include <algorithm>

TVPixelBand BandToRepaint(const std::vector<TVInkReach>& reach, std::int32_t changed, TVInkReach changedReach,
    std::int32_t rowHeight, std::int32_t viewHeight)
{
    const std::int64_t height = rowHeight;
    std::int64_t top = changed * height - changedReach.Above;
    std::int64_t bottom = (changed + 1) * height + changedReach.Below;

    std::vector<std::int32_t> reaching;
    for (std::size_t row = 0; row < reach.size(); ++row)
        if (!reach[row].Zero())
            reaching.push_back(std::int32_t(row));
    for (bool grown = true; grown;) {
        grown = false;
        for (std::int32_t row : reaching) {
            const std::int64_t cellsTop = row * height;
            const std::int64_t cellsBottom = cellsTop + height;
            if (cellsTop < bottom && cellsBottom > top)
                continue;
            const std::int64_t inkTop = cellsTop - reach[std::size_t(row)].Above;
            const std::int64_t inkBottom = cellsBottom + reach[std::size_t(row)].Below;
            if (inkTop < bottom && inkBottom > top) {
                top = std::min(top, cellsTop);
                bottom = std::max(bottom, cellsBottom);
                grown = true;
            }
        }
    }
    return {std::int32_t(std::clamp<std::int64_t>(top, 0, viewHeight)),
        std::int32_t(std::clamp<std::int64_t>(bottom, 0, viewHeight))};
}
