#pragma once

#include <cstdint>
#include <string>

#include "TCanvas.h"
#include "TComposition.h"
#include "VMemoPainter.h"
#include "vtext.h"

// Draws, over a painted memo, the text an input method is composing: in
// cells from the cursor's cell on, one cell a character as the memo lays out
// its text, underlined and in the colours the input method asks for. The
// rest of the cursor's row moves along by as many cells, and the cursor cell
// goes where the composition puts its cursor, so the memo is painted without
// its cursor first. The text itself is not touched.
//
// Nothing is drawn while the cursor's cell is out of view, as the cursor
// itself is not.
class TVMemoPreeditPainter {
public:
    TVMemoPreeditPainter(TCanvas& canvas, const TVMemoLook& look, std::int32_t width, const TVMemoGrid& grid) noexcept;

    void Paint(TVText& text, std::int32_t context, const TComposition& composition);

private:
    // Moves what the memo drew right of the cursor's cell `cells` cells on.
    void PushRowAlong(TVText& text, std::int32_t context, std::int32_t left, std::int32_t top, std::int32_t cells);
    void DrawComposition(const TComposition& composition, std::int32_t left, std::int32_t top);
    void DrawCursor(TVText& text, std::int32_t context, const TComposition& composition, std::int32_t column,
        std::int32_t top);

    TCanvas& FCanvas;
    const TVMemoLook& FLook;
    std::int32_t FWidth;
    TVMemoGrid FGrid;
};
