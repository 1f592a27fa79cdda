/*
 * Decides which pixels of the memo's view must be repainted or may be moved when glyphs can reach
 * past their row's cells. BandToRepaint starts from a changed row's ink and grows to the whole
 * cells of other rows whose ink overlaps, until nothing more joins. PlanSideways sends rows
 * without a spill measure through BandToRepaint and moves rows that have one, in joined bands.
 */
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
    // An added row can bring another row's ink into the band, so passes repeat until none grows
    // it. Example: with rows 20 high, row 2 changed with no reach gives 40 to 60; row 1 reaching 5
    // below inks 40 to 45, so top becomes 20.
    for (bool grown = true; grown;) {
        grown = false;
        for (std::int32_t row : reaching) {
            const std::int64_t cellsTop = row * height;
            const std::int64_t cellsBottom = cellsTop + height;
            // Rows whose cells the band already touches are redrawn anyway.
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
    // Reach above row 0 or below the view is cut off here.
    return {std::int32_t(std::clamp<std::int64_t>(top, 0, viewHeight)),
        std::int32_t(std::clamp<std::int64_t>(bottom, 0, viewHeight))};
}

TVSidewaysPlan PlanSideways(
    std::int32_t shift, QRect movable, const std::vector<TVRowInk>& rows, std::int32_t rowHeight, QSize view)
{
    TVSidewaysPlan plan;
    plan.Repaint = QRegion(QRect(QPoint(0, 0), view)) - movable;
    std::vector<TVInkReach> reach;
    reach.reserve(rows.size());
    TVInkSpill spill;
    for (const TVRowInk& row : rows) {
        reach.push_back(row.Ink.Reach);
        if (row.Drawn && row.Ink.Spill)
            spill.Include(*row.Ink.Spill);
    }

    // The bands of pixels that move, from the top down, joined where they
    // touch.
    std::vector<std::pair<std::int64_t, std::int64_t>> bands;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (!rows[row].Drawn)
            continue;
        const std::int64_t cellsTop = std::int64_t(row) * rowHeight;
        if (!rows[row].Ink.Spill) {
            const TVPixelBand band = BandToRepaint(reach, std::int32_t(row), reach[row], rowHeight, view.height());
            plan.Repaint += QRect(0, band.Top, view.width(), band.Bottom - band.Top);
            continue;
        }
        const std::int64_t top = std::max<std::int64_t>(cellsTop - reach[row].Above, movable.top());
        // QRect's bottom is inclusive, so one is added to get an exclusive end.
        const std::int64_t bottom = std::min<std::int64_t>(cellsTop + rowHeight + reach[row].Below, movable.bottom() + 1);
        if (top >= bottom)
            continue;
        // Rows run top down, so only the last band can touch this one.
        if (!bands.empty() && top <= bands.back().second)
            bands.back().second = std::max(bands.back().second, bottom);
        else
            bands.emplace_back(top, bottom);
    }

    // After a shift right by s, the left s pixels were uncovered, plus the spill across that edge.
    // Example: movable from 0, shift 8 and spill.Right 3 paint 0 to 11 of each band.
    const std::int64_t left = std::int64_t(movable.left()) + std::max(shift, 0) + spill.Right;
    const std::int64_t right = std::int64_t(movable.right()) + 1 + std::min(shift, 0) - spill.Left;
    const int leftEdge = int(std::clamp<std::int64_t>(left, movable.left(), movable.right() + 1));
    const int rightEdge = int(std::clamp<std::int64_t>(right, movable.left(), movable.right() + 1));
    for (const auto& [top, bottom] : bands) {
        const QRect band(movable.left(), int(top), movable.width(), int(bottom - top));
        plan.Moved.push_back(band);
        plan.Repaint += QRect(band.left(), band.top(), leftEdge - band.left(), band.height());
        plan.Repaint += QRect(rightEdge, band.top(), band.right() + 1 - rightEdge, band.height());
    }
    return plan;
}
