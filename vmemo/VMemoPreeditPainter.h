#pragma once

#include <cstdint>
#include <string>

#include "TCanvas.h"
#include "TComposition.h"
#include "VMemoPainter.h"
#include "vtext.h"

// Draws the text an input method is composing over a memo painted without
// its cursor and with the composition's cells left free at the cursor (see
// TVMemoLook::CompositionCells): in those cells, one a character as the memo
// lays out its text, underlined and in the colours the input method asks
// for; then the cursor cell where the composition puts its cursor. The text
// itself is not touched.
//
// Nothing is drawn while the cursor's cell is out of view, as the cursor
// itself is not.
class TVMemoPreeditPainter {
public:
    TVMemoPreeditPainter(TCanvas& canvas, const TVMemoLook& look, const TVMemoGrid& grid) noexcept;

    void Paint(TVText& text, std::int32_t context, const TComposition& composition);

private:
    void DrawComposition(const TComposition& composition, std::int32_t left, std::int32_t top);
    void DrawCursor(TVText& text, std::int32_t context, const TComposition& composition, std::int32_t column,
        std::int32_t top);

    TCanvas& FCanvas;
    const TVMemoLook& FLook;
    TVMemoGrid FGrid;
};
