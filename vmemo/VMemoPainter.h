#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "TCanvas.h"
#include "TFont.h"
#include "VMemoSelection.h"
#include "vtext.h"

// The memo's cell grid as one paint measured it: the cell size in pixels, on
// the letter "W" in the type-0 font, and the whole cells that fit.
struct TVMemoGrid {
    std::int32_t XStep = 0;
    std::int32_t YStep = 0;
    std::int32_t ClWidth = 0;   // whole columns
    std::int32_t ClHeight = 0;  // whole lines
};

// What a paint draws with.
struct TVMemoLook {
    std::array<const TFont*, 9> Fonts{};  // the text font of each token type
    TGraphicsColor Background;
    TGraphicsColor SelBack;
    TGraphicsColor SelFore;
    TGraphicsColor CursorBack;  // the insert or the overwrite colour
    TGraphicsColor CursorFore;
    bool ShowCursor = true;
};

// Draws one paint of a memo: the background, the visible lines of one
// context token by token in their types' fonts with the selected columns in
// the selection colours, and the cursor cell.
//
// Text is laid out in equal cells: each piece starts where the previous
// piece's cells end, so only the visible lines are visited and only the
// visible pieces measured, however large the text.
class TVMemoPainter {
public:
    TVMemoPainter(TCanvas& canvas, const TVMemoLook& look, std::int32_t width, std::int32_t height) noexcept;

    // Paints the context, which must exist, and gives the grid it measured.
    TVMemoGrid Paint(TVText& text, std::int32_t context);
    // Paints the background alone, as for a context that does not exist.
    void PaintBackground();

private:
    void DrawLine(TVText& text, std::int32_t context, std::int32_t line, std::int32_t top);
    // Draws a piece of a token whose first character is at column `column`,
    // split into unselected and selected runs; gives the next piece's x.
    std::int32_t DrawPiece(std::string_view piece, std::int32_t length, std::int32_t column, std::int32_t tokenType,
        TVColumnRange selected, std::int32_t x, std::int32_t top);
    // The characters of a piece starting at `x` up to and including the one
    // that reaches the right edge.
    std::string_view CutAtRightEdge(std::string_view piece, std::int32_t x, std::int32_t& length) const;
    void DrawCursor(TVText& text, std::int32_t context);

    TCanvas& FCanvas;
    const TVMemoLook& FLook;
    std::int32_t FWidth;
    std::int32_t FHeight;
    TVMemoGrid FGrid;
    TVCursor FCursor;
};
