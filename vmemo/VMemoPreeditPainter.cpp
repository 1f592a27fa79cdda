#include "VMemoPreeditPainter.h"

#include <QImage>
#include <QScopeGuard>

#include "UTF8.h"

TVMemoPreeditPainter::TVMemoPreeditPainter(
    TCanvas& canvas, const TVMemoLook& look, std::int32_t width, const TVMemoGrid& grid) noexcept
    : FCanvas(canvas), FLook(look), FWidth(width), FGrid(grid)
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
    if (row < 0 || row >= FGrid.ClHeight || column < 0 || column > FGrid.ClWidth)
        return;
    const std::int32_t left = std::int32_t(column) * FGrid.XStep;
    const std::int32_t top = std::int32_t(row) * FGrid.YStep;
    PushRowAlong(text, context, left, top, composition.Length());
    DrawComposition(composition, left, top);
    DrawCursor(text, context, composition, std::int32_t(column), top);
}

void TVMemoPreeditPainter::PushRowAlong(
    TVText& text, std::int32_t context, std::int32_t left, std::int32_t top, std::int32_t cells)
{
    const std::int64_t shift = std::int64_t(cells) * FGrid.XStep;
    FCanvas.Brush.Style = bsSolid;
    FCanvas.Brush.Color = FLook.Background;
    // Text starts a pixel right of its cell; what reaches left of that is
    // the previous character's.
    const std::int32_t from = left + 1;
    FCanvas.FillRect(from, top, FWidth, top + FGrid.YStep);
    if (from + shift >= FWidth)
        return;
    // The row is painted again, exactly as the memo paints it, in a picture
    // of its own with the cursor's line at the top; the picture's part right
    // of the cursor's cell then goes on screen further along.
    QImage picture(FWidth, FGrid.YStep, QImage::Format_RGB32);
    TCanvas rowCanvas(&picture);
    TVMemoLook look = FLook;
    look.ShowCursor = false;
    TVCursor& cursor = text.VCursor;
    const std::int32_t topLine = cursor.WY;
    cursor.WY = cursor.Y;
    {
        const auto restore = qScopeGuard([&] { cursor.WY = topLine; });
        TVMemoPainter(rowCanvas, look, FWidth, FGrid.YStep).Paint(text, context);
    }
    const std::int32_t to = from + std::int32_t(shift);
    FCanvas.CopyRect(
        Rect(to, top, FWidth, top + FGrid.YStep), rowCanvas, Rect(from, 0, FWidth - std::int32_t(shift), FGrid.YStep));
}

void TVMemoPreeditPainter::DrawComposition(const TComposition& composition, std::int32_t left, std::int32_t top)
{
    const TFont& textFont = *FLook.Fonts[0];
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
    FCanvas.Brush.Color = FLook.CursorBack;
    FCanvas.TextOut(std::int32_t(cell) * FGrid.XStep, top, std::string_view(character));
}
