#include "VMemoPainter.h"

#include <algorithm>

#include "UTF8.h"
#include "VTokenView.h"

namespace {

// The first `count` characters of `text`, which holds at least that many.
std::string_view Head(std::string_view text, std::int32_t count) noexcept
{
    std::size_t bytes = 0;
    for (; count > 0; --count)
        bytes += UTF8CharacterLength(text.substr(bytes));
    return text.substr(0, bytes);
}

} // namespace

TVMemoPainter::TVMemoPainter(TCanvas& canvas, const TVMemoLook& look, std::int32_t width, std::int32_t height) noexcept
    : FCanvas(canvas), FLook(look), FWidth(width), FHeight(height)
{
}

TVMemoGrid TVMemoPainter::Paint(TVText& text, std::int32_t context)
{
    FCursor = text.VCursor;
    FCanvas.Brush.Style = bsSolid;
    FCanvas.Brush.Color = FLook.Background;
    FCanvas.FillRect(0, 0, FWidth + 1, FHeight + 1);

    FCanvas.Font().Assign(*FLook.Fonts[0]);
    FGrid.YStep = FCanvas.TextHeight(std::string_view("W"));
    FGrid.XStep = FCanvas.TextWidth(std::string_view("W"));
    FGrid.ClHeight = FHeight / FGrid.YStep;
    FGrid.ClWidth = FWidth / FGrid.XStep;

    // Rows wholly outside the part being shown are left out: a typed
    // character repaints its own row alone.
    const TRect shown = FCanvas.ClipRect();
    const std::int32_t count = text.Count(context);
    for (std::int32_t row = 0; row < FGrid.ClHeight; ++row) {
        const std::int32_t line = FCursor.WY + row;
        if (line > count)
            break;
        const std::int32_t top = row * FGrid.YStep;
        if (line >= 1 && top < shown.Bottom && top + FGrid.YStep > shown.Top)
            DrawLine(text, context, line, top);
    }
    DrawCursor(text, context);
    return FGrid;
}

void TVMemoPainter::DrawLine(TVText& text, std::int32_t context, std::int32_t line, std::int32_t top)
{
    const auto& stored = *static_cast<const TVLine*>(text.Lines(context).Get(line - 1));
    const TVColumnRange selected = SelectedColumns(FCursor, line);
    std::int32_t x = 1;
    // The column the tokens' next character takes; those before the first
    // visible column are dropped.
    std::int32_t stChar = 1;
    stored.VisitTokens([&](const TVTokenView& token) {
        // Whatever follows lies beyond the right edge and cannot show.
        if (x >= FWidth)
            return false;
        std::string_view piece = token.Text;
        std::int32_t length = token.Len;
        const std::int32_t drop = std::clamp(FCursor.WX - stChar, 0, length);
        if (drop == length) {
            // Empty, or wholly left of the view, as most of a long line
            // scrolled to its end: nothing to cut.
            stChar += drop;
            return true;
        }
        piece.remove_prefix(Head(piece, drop).size());
        length -= drop;
        stChar += drop;
        const std::int32_t column = token.Start + (token.Len - length);
        FCanvas.Font().Assign(*FLook.Fonts[std::size_t(token.TokenType)]);
        piece = CutAtRightEdge(piece, x, length);
        x = DrawPiece(piece, length, column, token.TokenType, selected, x, top);
        return true;
    });
}

std::string_view TVMemoPainter::CutAtRightEdge(std::string_view piece, std::int32_t x, std::int32_t& length) const
{
    if (x + FCanvas.TextWidth(piece) <= FWidth)
        return piece;
    std::int32_t reach = x;
    std::size_t bytes = 0;
    length = 0;
    while (bytes < piece.size() && reach < FWidth) {
        const std::size_t characterBytes = UTF8CharacterLength(piece.substr(bytes));
        reach += FCanvas.TextWidth(piece.substr(bytes, characterBytes));
        bytes += characterBytes;
        ++length;
    }
    return piece.substr(0, bytes);
}

std::int32_t TVMemoPainter::DrawPiece(std::string_view piece, std::int32_t length, std::int32_t column,
    std::int32_t tokenType, TVColumnRange selected, std::int32_t x, std::int32_t top)
{
    // Head, selected middle and tail, in characters; the 64-bit arithmetic
    // copes with a selection that runs to the largest column.
    const std::int64_t last = std::int64_t(column) + length - 1;
    std::int32_t head = length;
    std::int32_t middle = 0;
    if (!selected.Empty() && selected.First <= last && selected.Last >= column) {
        head = std::int32_t(std::max<std::int64_t>(selected.First - column, 0));
        middle = std::int32_t(std::min<std::int64_t>(selected.Last, last) - column + 1) - head;
    }
    const std::int32_t runs[] = {head, middle, length - head - middle};
    for (int run = 0; run < 3; ++run) {
        if (runs[run] == 0)
            continue;
        const bool isSelected = run == 1;
        const std::string_view text = Head(piece, runs[run]);
        FCanvas.Brush.Color = isSelected ? FLook.SelBack : FLook.Background;
        FCanvas.Font().Assign(*FLook.Fonts[std::size_t(tokenType)]);
        if (isSelected)
            FCanvas.Font().SetColor(FLook.SelFore);
        FCanvas.TextOut(x, top, text);
        piece.remove_prefix(text.size());
        x += runs[run] * FGrid.XStep;
    }
    return x;
}

void TVMemoPainter::DrawCursor(TVText& text, std::int32_t context)
{
    const TVCursor& c = FCursor;
    if (!FLook.ShowCursor || c.Y < c.WY || c.Y > std::int64_t(c.WY) + FGrid.ClHeight - 1 || c.X < c.WX
        || c.X > std::int64_t(c.WX) + FGrid.ClWidth)
        return;
    std::string character = " ";
    if (c.Y >= 1 && c.Y <= text.Count(context) && c.X >= 1 && c.X <= text.LineLen(context, c.Y - 1))
        character = UTF8Copy(text.LineStr(context, c.Y - 1), c.X, 1);
    // Face, style and size stay those of the text font.
    FCanvas.Font().SetColor(FLook.CursorFore);
    FCanvas.Brush.Color = FLook.CursorBack;
    FCanvas.TextOut((c.X - c.WX) * FGrid.XStep, (c.Y - c.WY) * FGrid.YStep, std::string_view(character));
}
