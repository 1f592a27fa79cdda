#include "VMemoEditor.h"

#include <algorithm>
#include <vector>

#include "ClampedMath.h"
#include "TStringList.h"
#include "UTF8.h"
#include "VMemoSelectionRules.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// The byte offset of column `column` of `text`: 0 for a column before 2, the
// text's size for one past its end.
std::size_t ColumnOffset(std::string_view text, std::int32_t column) noexcept
{
    if (column <= 1)
        return 0;
    const std::size_t at = UTF8CharToByteIndex(text, column);
    return at == std::string_view::npos ? text.size() : at;
}

// The first `count` characters of `text`; all of it when it has fewer.
std::string_view Head(std::string_view text, std::int32_t count) noexcept
{
    if (count <= 0)
        return {};
    if (std::size_t(count) >= text.size())
        return text;  // no more characters than bytes
    return text.substr(0, ColumnOffset(text, count + 1));
}

// The column a selection starts at on its first line. Select-all ends an
// empty last line at column 0, which changing ends can make a start column;
// it shows as column 1 and so is copied and deleted from there.
std::int32_t FirstSelectedColumn(const TVCursor& c) noexcept
{
    return std::max(c.SelXStart, 1);
}

// The number of columns from `first` to `last`, both included.
std::int32_t ColumnCount(std::int32_t first, std::int32_t last) noexcept
{
    return ClampToInt(std::int64_t(last) - first + 1);
}

// Appends spaces to `text`, `length` characters long, until it holds
// `wanted` characters.
void PadTo(std::string& text, std::int32_t length, std::int32_t wanted)
{
    if (length < wanted)
        text.append(std::size_t(wanted - length), ' ');
}

} // namespace

std::int32_t TVMemoEditor::LineLength(std::int32_t y) const
{
    return y >= 1 && y <= LineCount() ? FText.LineLen(FContext, y - 1) : 0;
}

std::string_view TVMemoEditor::LineView(std::int32_t y) const
{
    if (y < 1 || y > LineCount())
        return {};
    return static_cast<const TVLine*>(FText.Lines(FContext).Get(y - 1))->LineStr();
}

void TVMemoEditor::StoreLine(std::int32_t y, std::string_view text)
{
    if (y >= 1 && y <= LineCount())
        FText.SetLine(FContext, y - 1, text);
}

void TVMemoEditor::AddSpareLines()
{
    while (LineCount() <= Cursor().Y)
        FText.Add(FContext, "");
}

void TVMemoEditor::Type(std::string_view character, bool insert)
{
    DeleteSelection();
    TVCursor& c = Cursor();
    const std::int32_t length = LineLength(c.Y);
    std::string text(LineView(c.Y));
    PadTo(text, length, c.X - 1);
    if (c.X > length) {
        // Padded up to the cursor, which thus stands just after the last
        // character: nothing to overwrite, and no need to count through a
        // long line to find the end.
        text += character;
    } else {
        if (!insert)
            UTF8Delete(text, c.X, 1);
        UTF8Insert(character, text, c.X);
    }
    AddSpareLines();
    StoreLine(c.Y, text);
    ++c.X;
}

void TVMemoEditor::Enter()
{
    AddSpareLines();
    TVCursor& c = Cursor();
    if (LineLength(c.Y) >= c.X) {
        const std::string_view line = LineView(c.Y);
        const std::size_t at = ColumnOffset(line, c.X);
        const std::string head(line.substr(0, at));
        const std::string tail(line.substr(at));
        StoreLine(c.Y, head);
        FText.InsLine(FContext, c.Y, tail);
    } else {
        FText.InsLine(FContext, c.Y, "");
    }
    ++c.Y;
    c.X = 1;
}

void TVMemoEditor::Delete()
{
    TVCursor& c = Cursor();
    if (c.Y > LineCount())
        return;
    std::string text(LineView(c.Y));
    const std::int32_t length = LineLength(c.Y);
    if (c.X > length && LineCount() > c.Y) {
        PadTo(text, length, c.X - 1);
        text += LineView(c.Y + 1);
        FText.DeleteLine(FContext, c.Y);
        StoreLine(c.Y, text);
        return;
    }
    UTF8Delete(text, c.X, 1);
    StoreLine(c.Y, text);
}

void TVMemoEditor::Backspace()
{
    TVCursor& c = Cursor();
    if (c.X == 1 && c.Y == 1)
        return;
    if (c.Y > LineCount()) {
        if (c.X > 1) {
            --c.X;
        } else if (c.Y > 1) {
            --c.Y;
            c.X = LineLength(c.Y) + 1;
        }
        return;
    }
    if (c.X == 1) {
        std::string joined(LineView(c.Y - 1));
        joined += LineView(c.Y);
        c.X = LineLength(c.Y - 1) + 1;
        StoreLine(c.Y - 1, joined);
        FText.DeleteLine(FContext, c.Y - 1);
        --c.Y;
        return;
    }
    std::string text(LineView(c.Y));
    PadTo(text, LineLength(c.Y), c.X - 1);
    UTF8Delete(text, c.X - 1, 1);
    --c.X;
    StoreLine(c.Y, text);
}

void TVMemoEditor::DeleteSelection()
{
    TVCursor& c = Cursor();
    if (!c.SelPres)
        return;
    c.SelPres = false;
    // The cursor on the end cell keeps that cell; at column 1 the line break
    // before it stays too.
    if (c.X == c.SelXEnd && c.Y == c.SelYEnd) {
        if (c.SelXEnd == 1) {
            c.SelYEnd = ClampToInt(std::int64_t(c.SelYEnd) - 1);
            c.SelXEnd = LineLength(c.SelYEnd);
        } else {
            c.SelXEnd = ClampToInt(std::int64_t(c.SelXEnd) - 1);
        }
    }
    if (SelectionRules::Reversed(c)) {
        // Nothing left to delete.
    } else if (c.SelYStart == c.SelYEnd) {
        std::string text(LineView(c.SelYStart));
        const std::int32_t first = FirstSelectedColumn(c);
        UTF8Delete(text, first, ColumnCount(first, c.SelXEnd));
        StoreLine(c.SelYStart, text);
    } else {
        const std::string_view first = LineView(c.SelYStart);
        const std::string_view last = LineView(c.SelYEnd);
        std::string joined(first.substr(0, ColumnOffset(first, c.SelXStart)));
        joined += last.substr(ColumnOffset(last, ClampToInt(std::int64_t(c.SelXEnd) + 1)));
        // The lines after the first up to the last; those below the text
        // are not there to delete.
        FText.DeleteLines(FContext, c.SelYStart, ClampToInt(std::int64_t(c.SelYEnd) - c.SelYStart));
        StoreLine(c.SelYStart, joined);
    }
    // The cursor never goes left of column 1, where typing and pasting would
    // lose text.
    c.X = FirstSelectedColumn(c);
    c.Y = c.SelYStart;
}

std::optional<std::string> TVMemoEditor::SelectionText() const
{
    std::size_t size = 0;
    if (!VisitSelection([&size](std::string_view piece) { size += piece.size(); }))
        return std::nullopt;
    std::string text;
    text.reserve(size);
    VisitSelection([&text](std::string_view piece) { text.append(piece); });
    return text;
}

bool TVMemoEditor::VisitSelection(const std::function<void(std::string_view)>& piece) const
{
    const TVCursor& c = FText.VCursor;
    // A selection that ends before it starts shows nothing, so it copies
    // nothing.
    if (!c.SelPres || c.SelYStart > LineCount() || SelectionRules::Reversed(c))
        return false;
    if (c.SelYStart == c.SelYEnd) {
        const std::string_view line = LineView(c.SelYStart);
        const std::int32_t first = FirstSelectedColumn(c);
        piece(Head(line.substr(ColumnOffset(line, first)), ColumnCount(first, c.SelXEnd)));
        piece(kLineBreak);
        return true;
    }
    const std::string_view first = LineView(c.SelYStart);
    piece(first.substr(ColumnOffset(first, c.SelXStart)));
    piece(kLineBreak);
    // Selecting everything of a large text copies it all: the lines between
    // are read straight from the list; those outside the text give empty
    // pieces.
    const TList& lines = FText.Lines(FContext);
    for (std::int32_t y = c.SelYStart + 1; y < c.SelYEnd; ++y) {
        if (y >= 1 && y <= lines.Count())
            piece(static_cast<const TVLine*>(lines[y - 1])->LineStr());
        piece(kLineBreak);
    }
    const std::string_view last = LineView(c.SelYEnd);
    piece(Head(last, c.SelXEnd));
    piece(kLineBreak);
    return true;
}

void TVMemoEditor::Paste(std::string_view text)
{
    DeleteSelection();
    TStringList lines;
    lines.SetText(text);
    if (lines.Count() == 0)
        return;
    AddSpareLines();
    TVCursor& c = Cursor();
    // The line is padded up to the cursor and stored once, with the paste.
    std::string cursorLine(LineView(c.Y));
    PadTo(cursorLine, LineLength(c.Y), c.X - 1);
    const std::size_t at = ColumnOffset(cursorLine, c.X);
    std::string head = cursorLine.substr(0, at);
    const std::string tail = cursorLine.substr(at);
    head += lines[0];
    if (lines.Count() == 1) {
        c.X = UTF8Length(head) + 1;
        StoreLine(c.Y, head + tail);
        return;
    }
    StoreLine(c.Y, head);
    const std::string& lastPasted = lines[lines.Count() - 1];
    const std::string last = lastPasted + tail;
    std::vector<std::string_view> below(lines.begin() + 1, lines.end());
    below.back() = last;
    FText.InsLines(FContext, c.Y, below);
    c.Y += lines.Count() - 1;
    c.X = UTF8Length(lastPasted) + 1;
}
