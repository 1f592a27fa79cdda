#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TCanvas.h"
#include "TFont.h"
#include "VMemoInk.h"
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
    // Cells left free at the cursor on its line, where an input method's
    // composition shows: the line's text from the cursor on is drawn as many
    // cells further along, as it will stand once the composition is committed.
    std::int32_t CompositionCells = 0;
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

    // How far the glyphs that a paint with `grid` draws on `line` reach
    // beyond its row: the line's visible pieces and, on the cursor's line,
    // the cursor cell's character. The nine fonts differ only in colour, so
    // the type-0 font measures them all.
    TVInkReach LineReach(
        TVText& text, std::int32_t context, std::int32_t line, const TVMemoGrid& grid, TVMemoInk& ink);
    // The same for each row of the view from the top down to the last one
    // that holds a line or the cursor.
    std::vector<TVInkReach> RowReach(TVText& text, std::int32_t context, const TVMemoGrid& grid, TVMemoInk& ink);
    // For each row of the view, down to the last one that holds a line or
    // the cursor, what it draws over `columns`: its tokens touching them,
    // each measured whole, its selected cells and the cursor cell. That is
    // all a paint may draw with the view's first column anywhere in
    // `columns`.
    std::vector<TVRowInk> RowInk(
        TVText& text, std::int32_t context, const TVMemoGrid& grid, TVMemoInk& ink, TVColumnRange columns);

private:
    // The characters of one token that show: those from the first visible
    // column up to the one that reaches the right edge, drawn from x on.
    struct TPiece {
        std::string_view Text;
        std::int32_t Length = 0;
        std::int32_t Column = 0;  // of the first character
        std::int32_t TokenType = 0;
        std::int32_t X = 0;
    };

    // Calls visit(piece) for each token of the line from the first visible
    // column on, cut to that column, until visit gives false; piece.X is
    // left to the caller.
    template <typename Visit>
    void ForEachShownToken(const TVLine& stored, Visit&& visit) const;
    // Calls visit(piece) for each visible piece of the line, left to right,
    // with the canvas in the piece's font.
    template <typename Visit>
    void ForEachPiece(TVText& text, std::int32_t context, std::int32_t line, Visit&& visit);
    void DrawLine(TVText& text, std::int32_t context, std::int32_t line, std::int32_t top);
    TVInkReach MeasureLine(TVText& text, std::int32_t context, std::int32_t line, const QFont& font, TVMemoInk& ink);
    // Calls visit(text, x, selected) for the runs of a piece that the
    // selection splits it into: an unselected head, a selected middle and an
    // unselected tail, each of them left out when empty.
    template <typename Visit>
    void ForEachRun(const TPiece& piece, TVColumnRange selected, Visit&& visit);
    // Draws a piece run by run, the selected run in the selection colours.
    void DrawPiece(const TPiece& piece, TVColumnRange selected, std::int32_t top);
    // The characters of a piece starting at `x` up to and including the one
    // that reaches the right edge.
    std::string_view CutAtRightEdge(std::string_view piece, std::int32_t x, std::int32_t& length);
    void DrawCursor(TVText& text, std::int32_t context);
    // The character the cursor cell shows: the one under the cursor, or a
    // space beyond its line's end.
    std::string CursorCharacter(TVText& text, std::int32_t context) const;

    TCanvas& FCanvas;
    const TVMemoLook& FLook;
    std::int32_t FWidth;
    std::int32_t FHeight;
    TVMemoGrid FGrid;
    TVCursor FCursor;
    // The advance of the fonts' widest glyph, measured when first needed;
    // the fonts differ only in colour.
    std::optional<int> FWidestGlyph;
};
