#include "TVEditAccessible.h"

#include <algorithm>

#include "TAccessibleChangeNotice.h"
#include "UTF8.h"
#include "vedit.h"

TVEditAccessible::TVEditAccessible(TVEdit* edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

TVEdit* TVEditAccessible::Edit() const
{
    return static_cast<TVEdit*>(widget());
}

void* TVEditAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::State TVEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

QString TVEditAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return TAccessibleLinesText::text(0, characterCount());
    return QAccessibleWidget::text(t);
}

std::int64_t TVEditAccessible::LineStart(int line) const
{
    return line == 0 ? 0 : std::int64_t(Edit()->EditText().Length()) + 1;
}

std::string_view TVEditAccessible::LineText(int) const
{
    return Edit()->EditText().FText;
}

TVEditAccessible::State TVEditAccessible::TakeState(const TVEdit& edit)
{
    const TVEditText& text = edit.EditText();
    const int length = text.Length();
    State state;
    state.Text = text.FText;
    // CursorX counts from 1, so CursorX 3 is offset 2. The clamp keeps a cursor past the text
    // within 0..length.
    state.Cursor = std::clamp(text.CursorX - 1, 0, length);
    if (text.FSelection) {
        // SelStart is 1-based and inclusive; SelEnd, 1-based and inclusive, equals the 0-based
        // exclusive end. So SelStart 2 and SelEnd 4 give offsets 1 to 4.
        state.SelectionStart = std::clamp(text.SelStart - 1, 0, length);
        state.SelectionEnd = std::clamp(text.SelEnd, state.SelectionStart, length);
    } else {
        // When nothing is selected, the selection is reported as empty, at the cursor.
        state.SelectionStart = state.SelectionEnd = state.Cursor;
    }
    return state;
}

void TVEditAccessible::SendChanges(TVEdit& edit, const State& before, const State& after)
{
    SendTextChanges(&edit, before, after);
}

void TVEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const State state = TakeState(*Edit());
    // Only index 0 can be selected; an empty selection reports 0, 0.
    const bool selected = selectionIndex == 0 && state.SelectionStart < state.SelectionEnd;
    *startOffset = selected ? state.SelectionStart : 0;
    *endOffset = selected ? state.SelectionEnd : 0;
}

int TVEditAccessible::selectionCount() const
{
    const State state = TakeState(*Edit());
    return state.SelectionStart < state.SelectionEnd ? 1 : 0;
}

void TVEditAccessible::addSelection(int startOffset, int endOffset)
{
    // There is at most one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void TVEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    const TAccessibleChangeNotice<TVEditAccessible> notice(*Edit());
    Edit()->FEditText.FSelection = false;
    Edit()->Invalidate();
}

void TVEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    TVEditText& text = Edit()->FEditText;
    const int length = text.Length();
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = std::clamp(endOffset, 0, length);
    // Reversed offsets are accepted: (5, 2) selects 2 to 5.
    if (startOffset > endOffset)
        std::swap(startOffset, endOffset);
    const TAccessibleChangeNotice<TVEditAccessible> notice(*Edit());
    // Equal offsets clear the selection instead of storing an empty one.
    text.FSelection = startOffset < endOffset;
    // Back to the edit's counting: offsets 1 to 4 store SelStart 2 and SelEnd 4.
    text.SelStart = startOffset + 1;
    text.SelEnd = endOffset;
    Edit()->Invalidate();
}

int TVEditAccessible::cursorPosition() const
{
    return TakeState(*Edit()).Cursor;
}

void TVEditAccessible::setCursorPosition(int position)
{
    TVEditText& text = Edit()->FEditText;
    // An empty edit has no character for the cursor to stand on, so the request is ignored.
    if (text.FText.empty())
        return;
    const TAccessibleChangeNotice<TVEditAccessible> notice(*Edit());
    // The block cursor stands on a character: past the last one it takes
    // the last.
    text.CursorX = std::clamp(position + 1, 1, text.Length());
    Edit()->Invalidate();
}

QRect TVEditAccessible::characterRect(int offset) const
{
    TVEdit* edit = Edit();
    const std::string_view text = edit->EditText().FText;
    // FirstDrawn counts from 1, so offset 2 gets a rectangle only while FirstDrawn is at most 3.
    if (offset < 0 || offset >= UTF8Length(text) || offset + 1 < edit->FirstDrawn)
        return {};
    int left = 0, top = 0, width = 0, height = 0;
    edit->GetOutParam(left, top, width, height, edit->WidthPlacedLikeAnyWider());
    // Characters lie where the last paint put them, from the first it drew.
    std::int64_t x = left;
    std::size_t at = UTF8CharToByteIndex(text, edit->FirstDrawn);
    for (int index = edit->FirstDrawn; index <= offset && at < text.size(); ++index) {
        const std::size_t size = UTF8CharacterLength(text.substr(at));
        x += edit->Canvas().TextWidth(text.substr(at, size));
        at += size;
    }
    const std::string_view character = text.substr(at, UTF8CharacterLength(text.substr(at)));
    // For a long text the sum of widths can exceed int range. It is held in 64 bits and clamped to
    // MaxSize either way.
    const QRect local(int(std::clamp<std::int64_t>(x, -TVEdit::MaxSize, TVEdit::MaxSize)), top,
        edit->Canvas().TextWidth(character), height);
    // Accessibility expects screen coordinates, so the local rectangle is moved by the edit's
    // global origin.
    return local.translated(edit->mapToGlobal(QPoint(0, 0)));
}

int TVEditAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = Edit()->mapFromGlobal(point);
    if (!Edit()->rect().contains(local))
        return -1;
    // HitTest's Index counts from 1; one less gives the 0-based offset.
    return Edit()->HitTest(local.x()).Index - 1;
}

void TVEditAccessible::scrollToSubstring(int startIndex, int)
{
    // The edit keeps its cursor's character in view; putting the cursor
    // there scrolls to it.
    setCursorPosition(startIndex);
}
