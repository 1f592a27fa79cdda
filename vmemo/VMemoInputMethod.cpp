/*
 * Answers an input method's queries from one snapshot: the constructor copies the cursor's line
 * and converts cursor and anchor from character columns to UTF-16 units once. CursorRectangle
 * alone reads the live cursor and composition.
 */
#include "VMemoInputMethod.h"

#include <algorithm>
#include <climits>

TVMemoInputMethod::TVMemoInputMethod(
    TVText& text, std::int32_t context, const TVMemoGrid& grid, const TComposition& composition)
    : FVCursor(text.VCursor), FGrid(grid), FComposition(composition)
{
    const TVCursor& c = FVCursor;
    std::int32_t length = 0;
    if (c.Y >= 1 && c.Y <= text.Count(context)) {
        FLine = QString::fromStdString(text.LineStr(context, c.Y - 1));
        length = text.LineLen(context, c.Y - 1);
    }
    // Columns past the line's end clamp to its end, and so does any column below the text, where
    // length stays 0: X = 9 on a 5-character line gives 5.
    const std::int32_t cursor = std::int32_t(std::clamp<std::int64_t>(std::int64_t(c.X) - 1, 0, length));
    std::int32_t anchor = cursor;
    // Columns, clipped to the line; the anchor lies after the selected
    // stretch when the cursor stands at its start, and before it otherwise.
    const TVColumnRange selected = SelectedColumns(c, c.Y);
    const std::int32_t first = std::max(selected.First, 1);
    const std::int32_t last = std::min(selected.Last, length);
    if (first <= last)
        anchor = c.X <= first ? last : first - 1;
    FCursor = UnitsOfCharacters(FLine, cursor);
    FAnchor = UnitsOfCharacters(FLine, anchor);
}

QRect TVMemoInputMethod::CursorRectangle() const
{
    if (FGrid.XStep <= 0 || FGrid.YStep <= 0)
        return {};
    const std::int64_t column = std::int64_t(FVCursor.X) - FVCursor.WX + FComposition.CursorIndex();
    const std::int64_t row = std::int64_t(FVCursor.Y) - FVCursor.WY;
    const auto pixels = [](std::int64_t cells, std::int32_t step) {
        return int(std::clamp<std::int64_t>(cells * step, INT_MIN / 2, INT_MAX / 2));
    };
    return QRect(pixels(column, FGrid.XStep), pixels(row, FGrid.YStep), FGrid.XStep, FGrid.YStep);
}

QString TVMemoInputMethod::CurrentSelection() const
{
    const qsizetype from = std::min(FCursor, FAnchor);
    return FLine.mid(from, std::max(FCursor, FAnchor) - from);
}

TVColumnRange TVMemoInputMethod::Replaced(int start, int length) const
{
    // Units are clamped to the line and mapped back to 1-based columns: start 0 and length 2 from
    // unit 3 of an ASCII line give columns 4 to 5, and length 0 gives 4 to 3.
    const qsizetype from = std::clamp<qsizetype>(FCursor + start, 0, FLine.size());
    const qsizetype to = std::clamp<qsizetype>(from + qsizetype(std::max(length, 0)), from, FLine.size());
    return {CharactersInUnits(FLine, from) + 1, CharactersInUnits(FLine, to)};
}
