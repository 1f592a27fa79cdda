#pragma once

#include <cstdint>
#include <vector>

#include "VMemoInk.h"

// Rows of the memo's view, both ends included, counted from 0 at the top.
struct TVRowSpan {
    std::int32_t First = 0;
    std::int32_t Last = 0;
    bool operator==(const TVRowSpan&) const = default;
};

// The rows a repaint must cover after the glyphs of row `changed` changed,
// so that it shows exactly what a repaint of the whole view would.
//
// `changedReach` is how far the row's old and new glyphs reach beyond it;
// `reach` how far each row's glyphs reach, from the top down to the last row
// that holds a line. The view holds `rows` whole rows of `rowHeight` pixels;
// row `rows` stands for the part row below them, which holds no line.
//
// The span covers every pixel the row's old and new glyphs touch, and grows
// by each row whose glyphs reach into it: the canvas leaves out text whose
// row lies outside the part being repainted, and a neighbour's glyphs would
// be lost there.
TVRowSpan RowsToRepaint(const std::vector<TVInkReach>& reach, std::int32_t changed, TVInkReach changedReach,
    std::int32_t rows, std::int32_t rowHeight);
