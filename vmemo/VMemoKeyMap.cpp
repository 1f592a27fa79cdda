/*
 * Routes one key either to the editor (deletion, Enter, clipboard) or to direct changes of the
 * shared TVCursor and the insert mode flag (movement, Shift selection, Insert). It then drops a
 * selection that the rules report as collapsed. The only early exit is Select refusing a key,
 * which skips both the zeroing of the key and that check.
 */
#include "VMemoKeyMap.h"

#include <algorithm>

#include "ClampedMath.h"
#include "VMemoClipboard.h"
#include "VMemoSelectionRules.h"
#include "VirtualKeys.h"

bool TVMemoKeyMap::Apply(std::uint16_t& key, TShiftState shift)
{
    const bool withShift = shift.testFlag(ssShift);
    const bool withCtrl = shift.testFlag(ssCtrl);
    // Decides only whether the key is zeroed; an unconsumed key still returns true.
    bool consumed = true;
    switch (key) {
    case VK_BACK:
        // Backspace with a selection deletes just the selection, not the character before it.
        if (FEditor.Cursor().SelPres)
            FEditor.DeleteSelection();
        else
            FEditor.Backspace();
        break;
    case VK_RETURN:
        // A selection stays as it is.
        FEditor.Enter();
        break;
    case VK_SPACE:
        // The space itself is typed by the character handler.
        consumed = withCtrl;
        break;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if (!withShift)
            Move(key);
        else if (!Select(key))
            return false;
        break;
    case VK_INSERT:
        // Ctrl is tested first, so Ctrl+Shift+Insert copies rather than pastes.
        if (withCtrl)
            CopySelection(FEditor);
        else if (withShift)
            PasteClipboard(FEditor);
        else
            FInsMode = !FInsMode;
        break;
    case VK_DELETE:
        // Shift+Delete is no cut.
        if (FEditor.Cursor().SelPres)
            FEditor.DeleteSelection();
        else
            FEditor.Delete();
        break;
    case VK_A:
        if (withCtrl)
            SelectionRules::SelectAll(FEditor.Cursor(), FEditor.LineCount(), FEditor.LineLength(FEditor.LineCount()));
        consumed = withCtrl;
        break;
    case VK_C:
        if (withCtrl)
            CopySelection(FEditor);
        consumed = withCtrl;
        break;
    case VK_V:
        if (withCtrl)
            PasteClipboard(FEditor);
        consumed = withCtrl;
        break;
    case VK_X:
        if (withCtrl) {
            // The text is copied before it is deleted, since DeleteSelection discards it; without
            // a selection, DeleteSelection does nothing.
            CopySelection(FEditor);
            FEditor.DeleteSelection();
        }
        consumed = withCtrl;
        break;
    default:
        consumed = false;
        break;
    }
    if (consumed)
        key = 0;
    TVCursor& c = FEditor.Cursor();
    if (c.SelPres && SelectionRules::Collapsed(c))
        c.SelPres = false;
    return true;
}

void TVMemoKeyMap::Move(std::uint16_t key)
{
    TVCursor& c = FEditor.Cursor();
    switch (key) {
    case VK_PRIOR:
        c.Y = std::max(c.Y - FPage, 1);
        break;
    case VK_NEXT:
        c.Y = ClampToInt(std::int64_t(c.Y) + FPage);
        break;
    case VK_END:
        // Column 1 below the text, which reads as empty lines.
        c.X = FEditor.LineLength(c.Y) + 1;
        break;
    case VK_HOME:
        c.X = 1;
        break;
    case VK_LEFT:
        if (c.X > 1)
            --c.X;
        break;
    case VK_UP:
        if (c.Y > 1)
            --c.Y;
        break;
    case VK_RIGHT:
        c.X = ClampToInt(std::int64_t(c.X) + 1);
        break;
    case VK_DOWN:
        c.Y = ClampToInt(std::int64_t(c.Y) + 1);
        break;
    }
    // Every plain movement clears the selection, even one that leaves the cursor where it was,
    // such as Left at column 1.
    c.SelPres = false;
}

bool TVMemoKeyMap::Select(std::uint16_t key)
{
    TVCursor& c = FEditor.Cursor();
    switch (key) {
    case VK_PRIOR:
        SelectionRules::ShiftPageUp(c, FPage);
        break;
    case VK_NEXT:
        SelectionRules::ShiftPageDown(c, FPage);
        break;
    case VK_END:
        // Below the text no line end exists, so nothing changes.
        if (c.Y > FEditor.LineCount())
            return false;
        SelectionRules::ShiftEnd(c, FEditor.LineLength(c.Y) + 1);
        break;
    case VK_HOME:
        if (c.X == 1)
            return false;
        SelectionRules::ShiftHome(c);
        break;
    case VK_LEFT:
        SelectionRules::ShiftLeft(c);
        break;
    case VK_UP:
        SelectionRules::ShiftUp(c);
        break;
    case VK_RIGHT:
        SelectionRules::ShiftRight(c);
        break;
    case VK_DOWN:
        SelectionRules::ShiftDown(c);
        break;
    }
    return true;
}
