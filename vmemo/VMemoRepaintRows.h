#pragma once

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
