#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

#include "VMemoInk.h"

// Lines of pixels of the memo's view, from `Top` down to `Bottom`, which is
// not included; 0 is the view's top.
struct TVPixelBand {
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
    bool operator==(const TVPixelBand&) const = default;
};

// The band a repaint must cover after the glyphs of row `changed` changed,
// so that it shows exactly what a repaint of the whole view would.
//
// `changedReach` is how far the row's old and new glyphs reach beyond it;
// `reach` how far each row's glyphs reach, from the top down to the last row
// that holds a line. Rows are `rowHeight` pixels high, counted from 0 at the
// top, in a view `viewHeight` pixels high.
//
// The band covers every pixel the row's old and new glyphs touch, and no
// more of its neighbours: a tall capital repaints the strip of the row above
// that its accent covers, not that whole row. It grows by the cells of each
// row whose glyphs reach into it, since the painter draws only the rows whose
// cells the repainted part touches, and that row's glyphs would be lost.
TVPixelBand BandToRepaint(const std::vector<TVInkReach>& reach, std::int32_t changed, TVInkReach changedReach,
    std::int32_t rowHeight, std::int32_t viewHeight);

// How to show the view after it moved `shift` pixels sideways (the text to
// the right when positive), nothing else having changed: the parts of
// `movable` whose pixels move with it, each within itself, and what must be
// painted after, so that the view shows what a repaint of the whole would.
struct TVSidewaysPlan {
    std::vector<QRect> Moved;
    QRegion Repaint;
};

// `rows` gives what each row draws over the columns shown before and after,
// in a view of `view` pixels with rows `rowHeight` high; `movable` is where
// pixels may move, within the window's shape.
// - Rows that draw nothing but the background look the same after the
//   move, and are neither moved nor painted.
// - The pixels of the rows whose glyphs keep to their cells move, with
//   their glyphs' reach above and below; at each side of them, what the
//   move uncovered is painted, widened by how far glyphs spill across its
//   edge: there the moved pixels may hold the ink of glyphs that the view no
//   longer shows, and lack that of glyphs it now shows.
// - Each other row is painted, as BandToRepaint grows it by the rows' reach,
//   and so is what lies outside `movable`.
TVSidewaysPlan PlanSideways(
    std::int32_t shift, QRect movable, const std::vector<TVRowInk>& rows, std::int32_t rowHeight, QSize view);
