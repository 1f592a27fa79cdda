#include "VMemoPainter.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

#include "UTF8.h"
#include "VTokenView.h"

namespace {

// The first `count` characters of `text`, which holds at least that many.
std::string_view Head(std::string_view text, std::int32_t count) noexcept
{
    if (count <= 0)
        return {};
    const std::size_t bytes = count == std::numeric_limits<std::int32_t>::max()
        ? std::string_view::npos
        : UTF8CharToByteIndex(text, count + 1);
    return text.substr(0, bytes == std::string_view::npos ? text.size() : bytes);
}

} // namespace

TVMemoPainter::TVMemoPainter(TCanvas& canvas, const TVMemoLook& look, std::int32_t width, std::int32_t height) noexcept
    : FCanvas(canvas), FLook(look), FWidth(width), FHeight(height)
{
}

TVMemoGrid TVMemoPainter::Paint(TVText& text, std::int32_t context)
{
    FCursor = text.VCursor;
    PaintBackground();

    FCanvas.Font().Assign(*FLook.Fonts[0]);
    FGrid.YStep = FCanvas.TextHeight(std::string_view("W"));
    FGrid.XStep = FCanvas.TextWidth(std::string_view("W"));
    FGrid.ClHeight = FHeight / FGrid.YStep;
    FGrid.ClWidth = FWidth / FGrid.XStep;

    // Rows wholly outside the part being shown are left out: a typed
    // character repaints its own row alone.
    const std::int32_t count = text.Count(context);
    for (std::int32_t row = 0; row < FGrid.ClHeight; ++row) {
        const std::int32_t line = FCursor.WY + row;
        if (line > count)
            break;
        const std::int32_t top = row * FGrid.YStep;
        if (line >= 1 && FCanvas.Shows(Rect(0, top, FWidth, top + FGrid.YStep)))
            DrawLine(text, context, line, top);
    }
    DrawCursor(text, context);
    return FGrid;
}

void TVMemoPainter::PaintBackground()
{
    FCanvas.Brush.Style = bsSolid;
    FCanvas.Brush.Color = FLook.Background;
    FCanvas.FillRect(0, 0, FWidth + 1, FHeight + 1);
}

template <typename Visit>
void TVMemoPainter::ForEachShownToken(const TVLine& stored, Visit&& visit) const
{
    // The column the tokens' next character takes; those before the first
    // visible column are dropped, most of a long line's without reading them.
    const TVLine::TTokenPosition from = stored.TokensFrom(FCursor.WX);
    std::int32_t stChar = from.Column;
    stored.VisitTokens([&](const TVTokenView& token) {
        const std::int32_t drop = std::clamp(FCursor.WX - stChar, 0, token.Len);
        stChar += drop;
        if (drop == token.Len) {
            // Empty, or wholly left of the view, as most of a long line
            // scrolled to its end.
            return true;
        }
        TPiece piece;
        piece.Text = token.Text;
        piece.Text.remove_prefix(Head(piece.Text, drop).size());
        piece.Length = token.Len - drop;
        piece.Column = token.Start + drop;
        piece.TokenType = token.TokenType;
        return visit(piece);
    }, from);
}

template <typename Visit>
void TVMemoPainter::ForEachPiece(TVText& text, std::int32_t context, std::int32_t line, Visit&& visit)
{
    const auto& stored = *static_cast<const TVLine*>(text.Lines(context).Get(line - 1));
    std::int32_t x = 1;
    bool gapAhead = FLook.CompositionCells > 0 && line == FCursor.Y;
    ForEachShownToken(stored, [&](TPiece& piece) {
        // Whatever follows lies beyond the right edge and cannot show.
        if (x >= FWidth)
            return false;
        piece.X = x;
        FCanvas.Font().Assign(*FLook.Fonts[std::size_t(piece.TokenType)]);
        if (gapAhead && std::int64_t(piece.Column) + piece.Length > FCursor.X) {
            // What stands before the cursor is drawn where it is, the rest
            // after the gap.
            const std::int32_t head = std::max(FCursor.X - piece.Column, 0);
            if (head > 0) {
                TPiece before = piece;
                before.Length = head;
                before.Text = CutAtRightEdge(Head(piece.Text, head), before.X, before.Length);
                visit(std::as_const(before));
                piece.Text.remove_prefix(Head(piece.Text, head).size());
                piece.Length -= head;
                piece.Column += head;
            }
            piece.X = std::int32_t(std::min<std::int64_t>(
                piece.X + (std::int64_t(head) + FLook.CompositionCells) * FGrid.XStep, FWidth));
            gapAhead = false;
            if (piece.X >= FWidth)
                return false;
        }
        piece.Text = CutAtRightEdge(piece.Text, piece.X, piece.Length);
        visit(std::as_const(piece));
        x = piece.X + piece.Length * FGrid.XStep;
        return true;
    });
}

template <typename Visit>
void TVMemoPainter::ForEachRun(const TPiece& piece, TVColumnRange selected, Visit&& visit)
{
    // Head, selected middle and tail, in characters; the 64-bit arithmetic
    // copes with a selection that runs to the largest column.
    const std::int64_t last = std::int64_t(piece.Column) + piece.Length - 1;
    std::int32_t head = piece.Length;
    std::int32_t middle = 0;
    if (!selected.Empty() && selected.First <= last && selected.Last >= piece.Column) {
        head = std::int32_t(std::max<std::int64_t>(selected.First - piece.Column, 0));
        middle = std::int32_t(std::min<std::int64_t>(selected.Last, last) - piece.Column + 1) - head;
    }
    const std::int32_t runs[] = {head, middle, piece.Length - head - middle};
    std::string_view rest = piece.Text;
    std::int32_t x = piece.X;
    for (int run = 0; run < 3; ++run) {
        if (runs[run] == 0)
            continue;
        const std::string_view text = Head(rest, runs[run]);
        visit(text, x, run == 1);
        rest.remove_prefix(text.size());
        x += runs[run] * FGrid.XStep;
    }
}

void TVMemoPainter::DrawLine(TVText& text, std::int32_t context, std::int32_t line, std::int32_t top)
{
    const TVColumnRange selected = SelectedColumns(FCursor, line);
    ForEachPiece(text, context, line, [&](const TPiece& piece) { DrawPiece(piece, selected, top); });
}

TVInkReach TVMemoPainter::LineReach(
    TVText& text, std::int32_t context, std::int32_t line, const TVMemoGrid& grid, TVMemoInk& ink)
{
    FGrid = grid;
    FCursor = text.VCursor;
    return MeasureLine(text, context, line, FLook.Fonts[0]->ToQFont(), ink);
}

std::vector<TVInkReach> TVMemoPainter::RowReach(
    TVText& text, std::int32_t context, const TVMemoGrid& grid, TVMemoInk& ink)
{
    FGrid = grid;
    FCursor = text.VCursor;
    const QFont font = FLook.Fonts[0]->ToQFont();
    const std::int64_t lastLine = std::max(text.Count(context), FCursor.Y);
    const std::int64_t rows = std::clamp<std::int64_t>(lastLine - FCursor.WY + 1, 0, grid.ClHeight);
    std::vector<TVInkReach> reach(std::size_t(rows), TVInkReach{});
    for (std::int32_t row = 0; row < rows; ++row)
        if (FCursor.WY + row >= 1)
            reach[std::size_t(row)] = MeasureLine(text, context, FCursor.WY + row, font, ink);
    return reach;
}

std::vector<TVRowInk> TVMemoPainter::RowInk(
    TVText& text, std::int32_t context, const TVMemoGrid& grid, TVMemoInk& ink, TVColumnRange columns)
{
    FGrid = grid;
    FCursor = text.VCursor;
    const QFont font = FLook.Fonts[0]->ToQFont();
    const std::int32_t count = text.Count(context);
    const std::int64_t rows = std::clamp<std::int64_t>(std::int64_t(std::max(count, FCursor.Y)) - FCursor.WY + 1, 0, grid.ClHeight);
    std::vector<TVRowInk> result(static_cast<std::size_t>(rows));
    for (std::int32_t row = 0; row < rows; ++row) {
        const std::int32_t line = FCursor.WY + row;
        if (line < 1)
            continue;
        TVRowInk& measured = result[std::size_t(row)];
        // `left` more pixels of spill for a text drawn that much left in its
        // cells.
        const auto include = [&](std::string_view drawn, std::int32_t left = 0) {
            measured.Drawn = true;
            TVInk drawnInk = ink.Ink(font, drawn);
            if (drawnInk.Spill)
                drawnInk.Spill->Left += left;
            measured.Ink.Include(drawnInk);
        };
        if (line <= count) {
            const auto& stored = *static_cast<const TVLine*>(text.Lines(context).Get(line - 1));
            if (PrintableAscii(stored.LineStr())) {
                if (stored.StrLen() >= columns.First)
                    include(stored.LineStr());
            } else {
                const TVLine::TTokenPosition from = stored.TokensFrom(columns.First);
                std::int64_t column = from.Column;
                stored.VisitTokens([&](const TVTokenView& token) {
                    if (column > columns.Last)
                        return false;
                    if (column + token.Len > columns.First && !token.Text.empty())
                        include(token.Text);
                    column += token.Len;
                    return true;
                }, from);
            }
        }
        // The cursor cell's character stands at the cell's left edge.
        if (line == FCursor.Y)
            include(CursorCharacter(text, context), 1);
    }
    return result;
}

TVInkReach TVMemoPainter::MeasureLine(
    TVText& text, std::int32_t context, std::int32_t line, const QFont& font, TVMemoInk& ink)
{
    TVInkReach reach;
    // Measured run by run as drawn: a mark cut off its letter by the
    // selection's edge is drawn, and reaches, on its own.
    const TVColumnRange selected = SelectedColumns(FCursor, line);
    if (line >= 1 && line <= text.Count(context)) {
        const auto& stored = *static_cast<const TVLine*>(text.Lines(context).Get(line - 1));
        // Printable ASCII reaches as far as the font's printable ASCII does
        // however it is cut into runs, so most rows need no walk through
        // their tokens; at worst a row whose tokens show none of it counts
        // as reaching, which repaints more, never less.
        if (stored.StrLen() >= FCursor.WX && PrintableAscii(stored.LineStr())) {
            reach.Include(ink.Reach(font, stored.LineStr()));
        } else {
            // The pieces as drawn, each whole: the piece the right edge
            // cuts is measured uncut, which at worst repaints more.
            std::int64_t x = 1;
            ForEachShownToken(stored, [&](const TPiece& piece) {
                ForEachRun(piece, selected,
                    [&](std::string_view run, std::int32_t, bool) { reach.Include(ink.Reach(font, run)); });
                x += std::int64_t(piece.Length) * FGrid.XStep;
                return x < FWidth;
            });
        }
    }
    if (line == FCursor.Y)
        reach.Include(ink.Reach(font, CursorCharacter(text, context)));
    return reach;
}

std::string_view TVMemoPainter::CutAtRightEdge(std::string_view piece, std::int32_t x, std::int32_t& length)
{
    // Printable ASCII comes from the font itself, whose widest glyph bounds
    // each; a piece that fits by that bound needs no shaping to show it.
    if (!FWidestGlyph)
        FWidestGlyph = QFontMetrics(FLook.Fonts[0]->ToQFont()).maxWidth();
    if (PrintableAscii(piece) && std::int64_t(x) + std::int64_t(length) * *FWidestGlyph <= FWidth)
        return piece;
    // Measured a stretch at a time, so that of a long token (a line padded
    // far out) only what reaches the edge is shaped; within the stretch that
    // crosses it, character by character.
    constexpr std::int32_t kStretch = 256;
    std::int32_t reach = x;
    std::size_t bytes = 0;
    std::int32_t taken = 0;
    while (bytes < piece.size() && reach < FWidth) {
        const std::string_view stretch = Head(piece.substr(bytes), kStretch);
        const std::int32_t width = FCanvas.TextWidth(stretch);
        if (reach + width <= FWidth) {
            reach += width;
            bytes += stretch.size();
            taken += UTF8Length(stretch);
            continue;
        }
        for (std::size_t at = 0; at < stretch.size() && reach < FWidth; ++taken) {
            const std::size_t characterBytes = UTF8CharacterLength(stretch.substr(at));
            reach += FCanvas.TextWidth(stretch.substr(at, characterBytes));
            at += characterBytes;
            bytes += characterBytes;
        }
    }
    if (bytes == piece.size())
        return piece;
    length = taken;
    return piece.substr(0, bytes);
}

void TVMemoPainter::DrawPiece(const TPiece& piece, TVColumnRange selected, std::int32_t top)
{
    ForEachRun(piece, selected, [&](std::string_view text, std::int32_t x, bool isSelected) {
        FCanvas.Brush.Style = isSelected ? bsSolid : bsClear;
        FCanvas.Brush.Color = isSelected ? FLook.SelBack : FLook.Background;
        FCanvas.Font().Assign(*FLook.Fonts[std::size_t(piece.TokenType)]);
        if (isSelected)
            FCanvas.Font().SetColor(FLook.SelFore);
        FCanvas.TextOut(x, top, text);
    });
}

void TVMemoPainter::DrawCursor(TVText& text, std::int32_t context)
{
    const TVCursor& c = FCursor;
    if (!FLook.ShowCursor || c.Y < c.WY || c.Y > std::int64_t(c.WY) + FGrid.ClHeight - 1 || c.X < c.WX
        || c.X > std::int64_t(c.WX) + FGrid.ClWidth)
        return;
    // Face, style and size stay those of the text font.
    FCanvas.Font().SetColor(FLook.CursorFore);
    FCanvas.Brush.Style = bsSolid;
    FCanvas.Brush.Color = FLook.CursorBack;
    const std::string character = CursorCharacter(text, context);
    FCanvas.TextOut((c.X - c.WX) * FGrid.XStep, (c.Y - c.WY) * FGrid.YStep, std::string_view(character));
}

std::string TVMemoPainter::CursorCharacter(TVText& text, std::int32_t context) const
{
    const TVCursor& c = FCursor;
    if (c.Y >= 1 && c.Y <= text.Count(context) && c.X >= 1 && c.X <= text.LineLen(context, c.Y - 1))
        return UTF8Copy(text.LineStr(context, c.Y - 1), c.X, 1);
    return " ";
}
