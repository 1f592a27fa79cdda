/*
 * Presents the memo to assistive technology as one flat text, the lines of the shown context
 * joined by breaks. A character offset and a (line, column) place are turned into each other
 * through FOffsets, a count of line lengths that KeepCounted brings up to date before any offset
 * is worked out. Reads of the caret and selection go through StateOf, which turns the cursor's
 * positions, counted from 1, into offsets counted from 0. Writes turn offsets back through PlaceOf
 * under a TVMemoChangeNotice, so listeners hear of the change, and then repaint.
 */
#include "TVMemoAccessible.h"

#include <algorithm>
#include <limits>

#include "TVMemoChangeNotice.h"
#include "UTF8.h"
#include "VMemoSelectionRules.h"
#include "vmemotextunit.h"

namespace {

// Offsets are worked out in 64 bits and the interface takes int, so a value stops at 0 or at the
// largest int instead of wrapping.
int ClampToInt(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

TVMemoAccessible::TVMemoAccessible(TVMemoText* memo) :
    QAccessibleWidget(memo, QAccessible::EditableText)
{
}

TVMemoText* TVMemoAccessible::Memo() const
{
    return static_cast<TVMemoText*>(widget());
}

void* TVMemoAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Only the text interface is answered here; every other kind goes to the widget base.
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State TVMemoAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

const TList* TVMemoAccessible::Lines() const
{
    TVMemoText* memo = Memo();
    if (!memo || !memo->ContextExists())
        return nullptr;
    return &memo->FText->Lines(memo->LinesContext());
}

void TVMemoAccessible::KeepCounted() const
{
    const TList* lines = Lines();
    if (!lines) {
        // Without lines the count is dropped, so a context that shows again is counted afresh.
        FOffsets = TVMemoLineOffsets();
        FCountedContext = -1;
        return;
    }
    const int context = Memo()->LinesContext();
    const TVLinesChanged changed = Memo()->FText->TakeChanges(context);
    // The blocks are patched only when the report fits the count held. For example, with 100 lines
    // counted, 3 removed, 5 inserted and 102 now, 97 equals 97. Otherwise a change or another
    // context counts every line again; with neither, the count stands.
    if (context == FCountedContext && changed && FOffsets.LineCount() - changed.Removed == lines->Count() - changed.Inserted)
        FOffsets.Replace(*lines, changed.First, changed.Removed, changed.Inserted);
    else if (context != FCountedContext || changed)
        FOffsets.Count(*lines);
    FCountedContext = context;
}

int TVMemoAccessible::LineCount() const
{
    KeepCounted();
    // An empty text still reports one line, the one the caret stands on.
    return std::max(FOffsets.LineCount(), 1);
}

std::int64_t TVMemoAccessible::LineStart(int line) const
{
    KeepCounted();
    const TList* lines = Lines();
    if (!lines || lines->Count() == 0)
        return line <= 0 ? 0 : 1;
    return FOffsets.LineStart(*lines, line);
}

int TVMemoAccessible::LineAt(std::int64_t offset) const
{
    KeepCounted();
    const TList* lines = Lines();
    return lines ? FOffsets.LineAt(*lines, offset) : 0;
}

std::string_view TVMemoAccessible::LineText(int line) const
{
    const TList* lines = Lines();
    if (!lines || line < 0 || line >= lines->Count())
        return {};
    return static_cast<const TVLine*>((*lines)[line])->LineStr();
}

int TVMemoAccessible::Offset(std::int32_t line, std::int64_t column) const
{
    const int count = characterCount();
    if (line < 0)
        return 0;
    if (line >= LineCount())
        return count;
    const std::int64_t length = UTF8Length(LineText(line));
    return std::min(ClampToInt(LineStart(line) + std::clamp<std::int64_t>(column, 0, length)), count);
}

TVMemoAccessible::TPlace TVMemoAccessible::PlaceOf(int offset) const
{
    // The column is the distance from the start of the line holding the offset, after the offset
    // is held within the text.
    offset = std::clamp(offset, 0, characterCount());
    const int line = LineAt(offset);
    return {line, ClampToInt(offset - LineStart(line))};
}

TAccessibleTextState TVMemoAccessible::StateOf(std::int32_t first, std::int32_t count) const
{
    TAccessibleTextState state;
    const TList* lines = Lines();
    if (!lines)
        return state;
    KeepCounted();
    const TVCursor& c = Memo()->FText->VCursor;
    // Lines asked for past the text are skipped.
    const std::int32_t end = std::min(first + count, lines->Count());
    for (std::int32_t line = first; line < end; ++line) {
        state.Text.append(LineText(line));
        // Every line but the text's last carries its break, matching how offsets count.
        if (line + 1 < lines->Count())
            state.Text.push_back('\n');
    }
    state.TextStart = Offset(first, 0);
    // The cursor counts from 1, so 1 comes off both axes.
    state.Cursor = Offset(c.Y - 1, std::int64_t(c.X) - 1);
    state.SelectionStart = state.SelectionEnd = state.Cursor;
    // A reversed selection gives none, so start and end stay at the caret.
    if (c.SelPres && !SelectionRules::Reversed(c)) {
        state.SelectionStart = Offset(c.SelYStart - 1, std::int64_t(c.SelXStart) - 1);
        // SelXEnd is an included column counted from 1, which equals the offset just past it
        // counted from 0. For example, columns 3 to 5 give 2 to 5 past the line start.
        state.SelectionEnd = std::max(Offset(c.SelYEnd - 1, c.SelXEnd), state.SelectionStart);
    }
    return state;
}

void TVMemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    // StateOf(0, 0) reads no line text, only the caret and the selection.
    const TAccessibleTextState state = StateOf(0, 0);
    const bool selected = selectionIndex == 0 && state.SelectionStart < state.SelectionEnd;
    *startOffset = selected ? state.SelectionStart : 0;
    *endOffset = selected ? state.SelectionEnd : 0;
}

int TVMemoAccessible::selectionCount() const
{
    const TAccessibleTextState state = StateOf(0, 0);
    return state.SelectionStart < state.SelectionEnd ? 1 : 0;
}

void TVMemoAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TVMemoAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0 || !Lines())
        return;
    // Made before the change, so the notice holds the state before it; its events go out when it
    // ends with the scope.
    const TVMemoChangeNotice notice(*Memo());
    Memo()->FText->VCursor.SelPres = false;
    Memo()->Invalidate();
}

void TVMemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0 || !Lines())
        return;
    if (startOffset > endOffset)
        std::swap(startOffset, endOffset);
    const TPlace start = PlaceOf(startOffset);
    const TPlace end = PlaceOf(endOffset);
    const TVMemoChangeNotice notice(*Memo());
    TVCursor& c = Memo()->FText->VCursor;
    c.SelYStart = start.Line + 1;
    c.SelXStart = start.Column + 1;
    // The memo's selection ends on a column it includes.
    c.SelYEnd = end.Line + 1;
    c.SelXEnd = end.Column;
    // Equal offsets store the places but leave no selection.
    c.SelPres = startOffset < endOffset;
    Memo()->Invalidate();
}

int TVMemoAccessible::cursorPosition() const
{
    return StateOf(0, 0).Cursor;
}

void TVMemoAccessible::setCursorPosition(int position)
{
    if (!Lines())
        return;
    const TPlace place = PlaceOf(position);
    const TVMemoChangeNotice notice(*Memo());
    TVCursor& c = Memo()->FText->VCursor;
    c.X = place.Column + 1;
    c.Y = place.Line + 1;
    c.SelPres = false;
    Memo()->WinPos();
    Memo()->Invalidate();
}

QRect TVMemoAccessible::characterRect(int offset) const
{
    TVMemoText* memo = Memo();
    // The offset equal to the character count is allowed, which gives the cell after the text's
    // end.
    if (!Lines() || memo->XStep() <= 0 || offset < 0 || offset > characterCount())
        return {};
    const TPlace place = PlaceOf(offset);
    const TVCursor& c = memo->FText->VCursor;
    // Columns and lines are counted from the view origin WX, WY and multiplied by the cell size,
    // then held within MaxPosition either way before becoming int.
    const std::int64_t x = (std::int64_t(place.Column) + 1 - c.WX) * memo->XStep();
    const std::int64_t y = (std::int64_t(place.Line) + 1 - c.WY) * memo->YStep();
    const auto pixels = [](std::int64_t value) {
        return int(std::clamp<std::int64_t>(value, -TVMemoText::MaxPosition, TVMemoText::MaxPosition));
    };
    return QRect(pixels(x), pixels(y), memo->XStep(), memo->YStep()).translated(memo->mapToGlobal(QPoint(0, 0)));
}

int TVMemoAccessible::offsetAtPoint(const QPoint& point) const
{
    TVMemoText* memo = Memo();
    const QPoint local = memo->mapFromGlobal(point);
    if (!Lines() || memo->XStep() <= 0 || !memo->rect().contains(local))
        return -1;
    const TVCursor& c = memo->FText->VCursor;
    // The view origin plus the whole cells up to the point; a point below the last line gives the
    // end of the text.
    const std::int64_t line = std::int64_t(c.WY) - 1 + local.y() / memo->YStep();
    const std::int64_t column = std::int64_t(c.WX) - 1 + local.x() / memo->XStep();
    if (line >= LineCount())
        return characterCount();
    return Offset(std::int32_t(line), column);
}

void TVMemoAccessible::scrollToSubstring(int startIndex, int)
{
    TVMemoText* memo = Memo();
    if (!Lines())
        return;
    const TPlace place = PlaceOf(startIndex);
    const TVMemoChangeNotice notice(*memo);
    TVCursor& c = memo->FText->VCursor;
    // At least one row and column, so an empty area still has a range to compare against.
    const int rows = std::max(memo->ClHeight(), 1);
    const int columns = std::max(memo->ClWidth(), 1);
    // The view moves only when the line lies outside the rows shown, and then the line becomes the
    // top row; columns are handled the same way.
    if (place.Line + 1 < c.WY || place.Line + 1 >= std::int64_t(c.WY) + rows)
        c.WY = place.Line + 1;
    if (place.Column + 1 < c.WX || place.Column + 1 >= std::int64_t(c.WX) + columns)
        c.WX = place.Column + 1;
    memo->Invalidate();
}
