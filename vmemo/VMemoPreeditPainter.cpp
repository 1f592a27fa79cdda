/*
 * Paints an input method's composition and its cursor onto a memo grid that the memo's painter has
 * already measured. Paint finds the text cursor's cell relative to the view origin WX/WY. It
 * returns early when the composition is inactive, the grid has no cell size, or the cell is out of
 * view. DrawComposition then lays each segment, underlined, from that cell, and DrawCursor
 * overdraws the cell where the composition's cursor sits. Both draw with the type-0 font and
 * override its colours.
 */
#include "VMemoPreeditPainter.h"

#include "UTF8.h"

TVMemoPreeditPainter::TVMemoPreeditPainter(TCanvas& canvas, const TVMemoLook& look, const TVMemoGrid& grid) noexcept
    : FCanvas(canvas), FLook(look), FGrid(grid)
{
}

void TVMemoPreeditPainter::Paint(TVText& text, std::int32_t context, const TComposition& composition)
{
    const TVCursor& c = text.VCursor;
    if (!composition.Active() || FGrid.XStep <= 0 || FGrid.YStep <= 0)
        return;
    // Where the memo draws its cursor cell, and nowhere else.
    const std::int64_t row = std::int64_t(c.Y) - c.WY;
    const std::int64_t column = std::int64_t(c.X) - c.WX;
    // Column may equal ClWidth, so the partial column after the last whole one still shows the
    // cursor.
    if (row < 0 || row >= FGrid.ClHeight || column < 0 || column > FGrid.ClWidth)
        return;
    const std::int32_t left = std::int32_t(column) * FGrid.XStep;
    const std::int32_t top = std::int32_t(row) * FGrid.YStep;
    DrawComposition(composition, left, top);
    DrawCursor(text, context, composition, std::int32_t(column), top);
}

void TVMemoPreeditPainter::DrawComposition(const TComposition& composition, std::int32_t left, std::int32_t top)
{
    const TFont& textFont = *FLook.Fonts[0];
    FCanvas.Brush.Style = bsSolid;
    for (const TComposition::TSegment& segment : composition.Segments()) {
        FCanvas.Font().Assign(textFont);
        FCanvas.Font().SetStyle(textFont.Style() | fsUnderline);
        FCanvas.Font().SetColor(segment.Fore.value_or(textFont.Color()));
        FCanvas.Brush.Color = segment.Back.value_or(FLook.Background);
        FCanvas.TextOut(left + 1 + segment.Start * FGrid.XStep, top,
            std::string_view(composition.Characters(segment.Start, segment.Length)));
    }
}

void TVMemoPreeditPainter::DrawCursor(
    TVText& text, std::int32_t context, const TComposition& composition, std::int32_t column, std::int32_t top)
{
    // Example: the cursor in view column 5 with a composition cursor index of 3 draws in cell 8;
    // past ClWidth nothing is drawn.
    const std::int64_t cell = std::int64_t(column) + composition.CursorIndex();
    if (!FLook.ShowCursor || !composition.CursorVisible() || cell > FGrid.ClWidth)
        return;
    // Within the composition the cursor shows the composed character; after
    // it, the character the text has under the cursor, or a space.
    const TVCursor& c = text.VCursor;
    const TFont& textFont = *FLook.Fonts[0];
    FCanvas.Font().Assign(textFont);
    std::string character = " ";
    if (composition.CursorIndex() < composition.Length()) {
        character = composition.Character(composition.CursorIndex());
        FCanvas.Font().SetStyle(textFont.Style() | fsUnderline);
    } else if (c.Y <= text.Count(context) && c.X <= text.LineLen(context, c.Y - 1)) {
        character = UTF8Copy(text.LineStr(context, c.Y - 1), c.X, 1);
    }
    FCanvas.Font().SetColor(FLook.CursorFore);
    FCanvas.Brush.Style = bsSolid;
    FCanvas.Brush.Color = FLook.CursorBack;
    FCanvas.TextOut(std::int32_t(cell) * FGrid.XStep, top, std::string_view(character));
}
