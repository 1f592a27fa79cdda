/*
 * Models the memo's key, mouse and wheel handling on a shared cursor record. Text edits go to
 * FEditor, while cursor, selection ends, view origin and insert mode are changed directly in the
 * text's TVCursor. Key sends each key either to an edit call or to a Shift helper; the Shift
 * helpers move the cursor's end of the selection and then put start before end. After each handled
 * key, WinPos scrolls the view to the cursor. Mouse handlers map pixels to cells through CellAt
 * and use OldX/OldY as the drag anchor, and all position arithmetic saturates through Plus.
 */
#include "MemoModel.h"

#include <QString>

#include <algorithm>
#include <limits>
#include <utility>

#include "VirtualKeys.h"

namespace {

// Held as 64-bit so that -kLargest - 1, the 32-bit minimum, is computed without overflow.
constexpr std::int64_t kLargest = std::numeric_limits<std::int32_t>::max();

// a + b, stopping at the ends of the 32-bit range.
std::int32_t Plus(std::int32_t a, std::int64_t b)
{
    // The sum is taken in 64 bits and then clamped, so Plus(2147483647, 1) computes 2147483648 and
    // returns 2147483647.
    return std::int32_t(std::clamp<std::int64_t>(a + b, -kLargest - 1, kLargest));
}

// What the system clipboard gives back of a text: it holds text, so
// malformed UTF-8 comes back as U+FFFD.
std::string ThroughClipboard(const std::string& text)
{
    return QString::fromStdString(text).toStdString();
}

} // namespace

std::int32_t TMemoModel::LineLength(std::int32_t y)
{
    // Lines are 1-based here but 0-based in the store, hence y - 1; any line outside 1..LineCount,
    // such as one past the end where the cursor may stand, has length 0.
    return y >= 1 && y <= LineCount() ? FText.LineLen(FEditor.Context, y - 1) : 0;
}

TMemoModel::TKeyResult TMemoModel::Key(std::uint16_t key, TShiftState shift)
{
    // Without a context the key is neither handled nor consumed, and the view does not scroll.
    if (!ContextExists())
        return {};
    TVCursor& c = Cursor();
    const bool withShift = shift.testFlag(ssShift);
    const bool withCtrl = shift.testFlag(ssCtrl);
    bool consumed = true;
    switch (key) {
    case VK_BACK:
        if (c.SelPres)
            FEditor.SelectionDelete();
        else
            FEditor.Backspace();
        break;
    case VK_RETURN:
        FEditor.Enter();
        break;
    case VK_SPACE:
        // A plain space is reported unconsumed and changes nothing here.
        consumed = withCtrl;
        break;
    case VK_PRIOR:
        if (withShift) {
            ShiftPageUp();
        } else {
            c.Y = std::max(Plus(c.Y, -std::int64_t(Grid.ClHeight)), 1);
            c.SelPres = false;
        }
        break;
    case VK_NEXT:
        if (withShift) {
            ShiftPageDown();
        } else {
            // Nothing ties this to the line count, so the cursor can go below the last line; only
            // the 32-bit ceiling stops it.
            c.Y = Plus(c.Y, Grid.ClHeight);
            c.SelPres = false;
        }
        break;
    case VK_END:
        if (withShift) {
            // Shift+End below the last line returns before WinPos, so the key counts as unhandled.
            if (c.Y > LineCount())
                return {};
            ShiftEnd();
        } else {
            // Places the cursor one past the last character: a 5-character line gives X=6, and a
            // line past the end gives X=1.
            c.X = LineLength(c.Y) + 1;
            c.SelPres = false;
        }
        break;
    case VK_HOME:
        if (withShift) {
            // Shift+Home at column 1 likewise returns unhandled.
            if (c.X == 1)
                return {};
            ShiftHome();
        } else {
            c.X = 1;
            c.SelPres = false;
        }
        break;
    case VK_LEFT:
        if (withShift) {
            ShiftLeft();
        } else {
            if (c.X > 1)
                c.X = c.X - 1;
            c.SelPres = false;
        }
        break;
    case VK_UP:
        if (withShift) {
            ShiftUp();
        } else {
            if (c.Y > 1)
                c.Y = c.Y - 1;
            c.SelPres = false;
        }
        break;
    case VK_RIGHT:
        if (withShift) {
            ShiftRight();
        } else {
            // Right has no line-length limit, so the cursor may stand past the end of its line.
            c.X = Plus(c.X, 1);
            c.SelPres = false;
        }
        break;
    case VK_DOWN:
        if (withShift) {
            ShiftDown();
        } else {
            c.Y = Plus(c.Y, 1);
            c.SelPres = false;
        }
        break;
    case VK_INSERT:
        if (withCtrl) {
            // Ctrl+Insert copies, Shift+Insert replaces the selection with the clipboard as Ctrl+V
            // does, and plain Insert toggles the mode that Type passes on.
            Copy();
        } else if (withShift) {
            if (c.SelPres)
                FEditor.SelectionDelete();
            FEditor.Paste(Clipboard);
        } else {
            InsMode = !InsMode;
        }
        break;
    case VK_DELETE:
        if (c.SelPres)
            FEditor.SelectionDelete();
        else
            FEditor.Delete();
        break;
    case VK_A:
        consumed = withCtrl;
        if (withCtrl)
            SelectAll();
        break;
    case VK_C:
        consumed = withCtrl;
        if (withCtrl)
            Copy();
        break;
    case VK_V:
        consumed = withCtrl;
        if (withCtrl) {
            if (c.SelPres)
                FEditor.SelectionDelete();
            FEditor.Paste(Clipboard);
        }
        break;
    case VK_X:
        consumed = withCtrl;
        if (withCtrl) {
            // The copy comes before the delete so that the clipboard still sees the selected text.
            Copy();
            FEditor.SelectionDelete();
        }
        break;
    default:
        consumed = false;
        break;
    }
    // A selection whose ends have met, as after Shift+Left then Shift+Right, is dropped, so a
    // present selection is never empty.
    if (c.SelPres && c.SelXStart == c.SelXEnd && c.SelYStart == c.SelYEnd)
        c.SelPres = false;
    // Runs for every key that reaches here, including unconsumed ones.
    WinPos();
    return {true, consumed};
}

void TMemoModel::Type(std::string_view character)
{
    if (ContextExists())
        FEditor.Type(character, InsMode);
}

void TMemoModel::Paste(std::string_view text)
{
    if (ContextExists())
        FEditor.Paste(text);
}

void TMemoModel::Copy()
{
    // Without selected text, the clipboard keeps its old contents.
    if (const auto text = FEditor.SelectionText())
        Clipboard = ThroughClipboard(*text);
}

void TMemoModel::WinPos()
{
    TVCursor& c = Cursor();
    if (c.X < c.WX)
        c.WX = c.X;
    // Keeps X inside WX..WX+ClWidth-1. For example, ClWidth=20, WX=1 and X=25 fail 25 < 21, so WX
    // becomes 25+1-20=6 and columns 6..25 are shown. The sum is widened so it cannot overflow.
    if (c.X >= std::int64_t(c.WX) + Grid.ClWidth)
        c.WX = Plus(c.X, 1 - std::int64_t(Grid.ClWidth));
    if (c.Y < c.WY)
        c.WY = c.Y;
    if (c.Y >= std::int64_t(c.WY) + Grid.ClHeight)
        c.WY = Plus(c.Y, 1 - std::int64_t(Grid.ClHeight));
}

void TMemoModel::SwapColumns()
{
    TVCursor& c = Cursor();
    // Only a one-line selection swaps; on several lines the start column belongs to the upper line
    // and must stay.
    if (c.SelYStart == c.SelYEnd && c.SelXStart > c.SelXEnd)
        std::swap(c.SelXStart, c.SelXEnd);
}

void TMemoModel::RestoreOrder()
{
    TVCursor& c = Cursor();
    // Compares ends by line, then column, and exchanges both when they run backwards: (5,2)-(5,1)
    // becomes (5,1)-(5,2), and (7,3)-(4,9) becomes (4,9)-(7,3).
    if (c.SelYStart > c.SelYEnd || (c.SelYStart == c.SelYEnd && c.SelXStart > c.SelXEnd)) {
        std::swap(c.SelXStart, c.SelXEnd);
        std::swap(c.SelYStart, c.SelYEnd);
    }
}

void TMemoModel::ShiftLeft()
{
    TVCursor& c = Cursor();
    if (c.X == 1)
        return;
    // A new selection covers one column to the left: from X=4, it selects 3..4 with the cursor on
    // the start.
    if (!c.SelPres) {
        c.SelXEnd = c.X;
        c.X = c.X - 1;
        c.SelXStart = c.X;
        c.SelYStart = c.Y;
        c.SelYEnd = c.Y;
        c.SelPres = true;
    } else if (c.SelYStart == c.Y && c.SelXStart == c.X) {
        c.X = c.X - 1;
        c.SelXStart = c.X;
    } else {
        c.X = c.X - 1;
        c.SelXEnd = c.X;
    }
    RestoreOrder();
}

void TMemoModel::ShiftRight()
{
    TVCursor& c = Cursor();
    if (!c.SelPres) {
        c.SelXStart = c.X;
        c.X = Plus(c.X, 1);
        c.SelXEnd = c.X;
        c.SelYStart = c.Y;
        c.SelYEnd = c.Y;
        c.SelPres = true;
    } else if (c.SelYStart == c.Y && c.SelXStart == c.X) {
        c.X = Plus(c.X, 1);
        c.SelXStart = c.X;
    } else {
        c.X = Plus(c.X, 1);
        c.SelXEnd = c.X;
    }
    RestoreOrder();
}

void TMemoModel::ShiftUpStep()
{
    TVCursor& c = Cursor();
    if (c.Y == 1)
        return;
    // On one line, the start moves to the new upper line. If the cursor was at the end column, the
    // columns swap so that the upper line's column is the cursor's.
    if (c.SelYStart == c.SelYEnd) {
        c.Y = c.Y - 1;
        c.SelYStart = c.Y;
        if (c.SelXEnd == c.X)
            std::swap(c.SelXStart, c.SelXEnd);
    } else {
        if (c.SelYStart == c.Y) {
            c.Y = c.Y - 1;
            c.SelYStart = c.Y;
        } else {
            c.Y = c.Y - 1;
            c.SelYEnd = c.Y;
        }
        // The end the cursor is on follows it; SwapColumns only acts if this collapsed the
        // selection onto one line with reversed columns.
        SwapColumns();
    }
    RestoreOrder();
}

void TMemoModel::ShiftDownStep()
{
    TVCursor& c = Cursor();
    // This mirrors ShiftUpStep: the end goes to the new lower line, and the columns swap if the
    // cursor was on the start column.
    if (c.SelYStart == c.SelYEnd) {
        c.Y = Plus(c.Y, 1);
        c.SelYEnd = c.Y;
        if (c.SelXStart == c.X)
            std::swap(c.SelXStart, c.SelXEnd);
    } else {
        if (c.Y == c.SelYEnd) {
            c.Y = Plus(c.Y, 1);
            c.SelYEnd = c.Y;
        } else {
            c.Y = Plus(c.Y, 1);
            c.SelYStart = c.Y;
        }
        SwapColumns();
    }
    RestoreOrder();
}

void TMemoModel::ShiftUp()
{
    TVCursor& c = Cursor();
    if (c.Y == 1)
        return;
    // Without a selection, selects from the cursor column on the line above to the same column on
    // the current line.
    if (c.SelPres) {
        ShiftUpStep();
        return;
    }
    c.SelXStart = c.X;
    c.SelXEnd = c.X;
    c.SelYEnd = c.Y;
    c.Y = c.Y - 1;
    c.SelYStart = c.Y;
    c.SelPres = true;
}

void TMemoModel::ShiftDown()
{
    TVCursor& c = Cursor();
    if (c.SelPres) {
        ShiftDownStep();
        return;
    }
    c.SelXStart = c.X;
    c.SelXEnd = c.X;
    c.SelYStart = c.Y;
    c.Y = Plus(c.Y, 1);
    c.SelYEnd = c.Y;
    c.SelPres = true;
}

void TMemoModel::ShiftPageUp()
{
    TVCursor& c = Cursor();
    if (c.SelPres) {
        for (std::int32_t step = 0; step < Grid.ClHeight; ++step)
            ShiftUpStep();
        return;
    }
    if (c.Y <= 1)
        return;
    c.SelXStart = c.X;
    c.SelXEnd = c.X;
    c.SelYEnd = c.Y;
    // From Y=4 with ClHeight=10, this selects from (X,1) to (X,4).
    c.Y = std::max(Plus(c.Y, -std::int64_t(Grid.ClHeight)), 1);
    c.SelYStart = c.Y;
    c.SelPres = true;
}

void TMemoModel::ShiftPageDown()
{
    TVCursor& c = Cursor();
    if (c.SelPres) {
        for (std::int32_t step = 0; step < Grid.ClHeight; ++step)
            ShiftDownStep();
        return;
    }
    c.SelXStart = c.X;
    c.SelXEnd = c.X;
    c.SelYStart = c.Y;
    // Selects from (X,Y) to (X,Y+ClHeight), which may end below the last line.
    c.Y = Plus(c.Y, Grid.ClHeight);
    c.SelYEnd = c.Y;
    c.SelPres = true;
}

void TMemoModel::ShiftHome()
{
    TVCursor& c = Cursor();
    if (!c.SelPres) {
        c.SelXEnd = c.X;
        c.X = 1;
        c.SelXStart = 1;
        c.SelYStart = c.Y;
        c.SelYEnd = c.Y;
        c.SelPres = true;
    } else {
        c.X = 1;
        // Whichever end lies on the cursor's line moves to column 1.
        if (c.SelYStart == c.Y)
            c.SelXStart = 1;
        else
            c.SelXEnd = 1;
        SwapColumns();
    }
    RestoreOrder();
}

void TMemoModel::ShiftEnd()
{
    TVCursor& c = Cursor();
    if (!c.SelPres) {
        c.SelXStart = c.X;
        c.X = LineLength(c.Y) + 1;
        c.SelXEnd = c.X;
        c.SelYStart = c.Y;
        c.SelYEnd = c.Y;
        c.SelPres = true;
    } else {
        c.X = LineLength(c.Y) + 1;
        if (c.SelYStart == c.Y)
            c.SelXStart = c.X;
        else
            c.SelXEnd = c.X;
        SwapColumns();
    }
    RestoreOrder();
}

void TMemoModel::SelectAll()
{
    TVCursor& c = Cursor();
    const std::int32_t count = LineCount();
    // Empty text, or a single empty line, has nothing to select.
    if (count == 0 || (count == 1 && LineLength(1) == 0)) {
        c.SelPres = false;
        return;
    }
    c.SelXStart = 1;
    c.SelYStart = 1;
    c.SelYEnd = count;
    const std::int32_t last = LineLength(count);
    // A last line of 3 characters ends the selection at 4; an empty last line ends it at column 0
    // of that line.
    c.SelXEnd = last == 0 ? 0 : last + 1;
    c.SelPres = true;
}

TMemoModel::TCell TMemoModel::CellAt(int x, int y)
{
    const TVCursor& c = Cursor();
    // Cells are counted from the view origin: with XStep=8, WX=1 and x=20, the column is 1+2=3.
    // Callers check Measured first, so the steps are never zero.
    return {std::max(Plus(c.WX, x / Grid.XStep), 1), std::max(Plus(c.WY, y / Grid.YStep), 1)};
}

void TMemoModel::Press(int x, int y, bool shift)
{
    if (!ContextExists() || !Measured())
        return;
    TVCursor& c = Cursor();
    const TCell pressed = CellAt(x, y);
    if (shift) {
        // Shift+press selects from the cursor to the pressed cell in either direction; pressing
        // the cursor's own cell leaves the selection as it was.
        const bool after = pressed.Y > c.Y || (pressed.Y == c.Y && pressed.X > c.X);
        const bool before = pressed.Y < c.Y || (pressed.Y == c.Y && pressed.X < c.X);
        if (after) {
            c.SelXStart = c.X;
            c.SelYStart = c.Y;
            c.SelXEnd = pressed.X;
            c.SelYEnd = pressed.Y;
            c.SelPres = true;
        } else if (before) {
            c.SelXStart = pressed.X;
            c.SelYStart = pressed.Y;
            c.SelXEnd = c.X;
            c.SelYEnd = c.Y;
            c.SelPres = true;
        }
    }
    c.X = pressed.X;
    c.Y = pressed.Y;
    // The press cell becomes the anchor that Move and Release compare against.
    c.OldX = c.X;
    c.OldY = c.Y;
    WinPos();
}

void TMemoModel::Move(bool leftHeld, int x, int y)
{
    if (!ContextExists() || !Measured() || !leftHeld)
        return;
    TVCursor& c = Cursor();
    const TCell pointer = CellAt(x, y);
    const auto selectStart = [&] {
        c.SelXStart = pointer.X;
        c.SelYStart = pointer.Y;
        c.SelXEnd = c.OldX;
        c.SelYEnd = c.OldY;
    };
    const auto selectEnd = [&] {
        c.SelXStart = c.OldX;
        c.SelYStart = c.OldY;
        c.SelXEnd = pointer.X;
        c.SelYEnd = pointer.Y;
    };
    // A drag continues the selection only while the cursor sits on one of its ends; otherwise a
    // new one starts at the cursor.
    const bool onAnEnd = (c.SelXStart == c.X && c.SelYStart == c.Y) || (c.SelXEnd == c.X && c.SelYEnd == c.Y);
    if (c.SelPres && onAnEnd) {
        // The pointer's side of the anchor picks which end it sets; on the anchor cell itself, the
        // selection is kept.
        if (pointer.Y == c.OldY) {
            if (pointer.X < c.OldX)
                selectStart();
            else if (pointer.X > c.OldX)
                selectEnd();
        } else if (pointer.Y > c.OldY) {
            selectEnd();
        } else {
            selectStart();
        }
    } else {
        // A new drag is anchored at the cursor, and RestoreOrder handles a drag to the left or
        // upwards.
        c.OldX = c.X;
        c.OldY = c.Y;
        c.SelPres = true;
        selectEnd();
        RestoreOrder();
    }
    c.X = pointer.X;
    c.Y = pointer.Y;
    WinPos();
}

void TMemoModel::Release(int x, int y)
{
    if (!ContextExists() || !Measured())
        return;
    TVCursor& c = Cursor();
    const TCell released = CellAt(x, y);
    // Releasing on the press cell, a click without a drag, clears the selection.
    if (released.X == c.OldX && released.Y == c.OldY)
        c.SelPres = false;
}

void TMemoModel::Wheel(int delta)
{
    if (!ContextExists())
        return;
    TVCursor& c = Cursor();
    // Scrolling down stops with the last line at the top, or where the view
    // already was when the cursor had taken it lower.
    const std::int32_t lowest = std::max(c.WY, std::max(LineCount(), 1));
    if (delta > 0) {
        if (c.WY > 1)
            c.WY = Plus(c.WY, -std::int64_t(WheelStep));
    } else {
        c.WY = Plus(c.WY, WheelStep);
    }
    // Clamps WY to 1..lowest. With WY=2 and WheelStep=2, scrolling up gives 0, raised to 1; with
    // 10 lines and WY=9, scrolling down gives 11, lowered to 10.
    c.WY = std::min(std::max(c.WY, 1), lowest);
}
