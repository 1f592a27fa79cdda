#pragma once

#include <cstdint>

#include "vtext.h"

// How the Shift keys, Ctrl+A and the mouse make and reshape the selection of
// a memo's cursor record. Columns and lines are 1-based; a selection runs
// from (SelXStart, SelYStart) to (SelXEnd, SelYEnd), both cells included, and
// the cursor stands at one of its ends, the other being the anchor. Which end
// is not stored: each rule tells it from the coordinates.
//
// A rule that starts a selection sets SelPres; clearing one only resets
// SelPres and keeps the coordinates. None of them reads or changes text.
namespace SelectionRules {

// A selection whose start lies after its end in text order changes ends.
// Every Shift rule ends with it: they move one end by the cursor, and where
// the cursor stands off the selection (Enter keeps the selection but moves
// the cursor; a press moves the cursor before its release clears the
// selection) the end they move can pass the other.
void OrderEnds(TVCursor& c) noexcept;

// Whether the selection ends before it starts, as one handed over from
// outside may.
bool Reversed(const TVCursor& c) noexcept;

// Whether the selection's start and end are the same cell; the key handler
// clears such a selection after every key.
bool Collapsed(const TVCursor& c) noexcept;

// Shift+Left and Shift+Right: the cursor moves one column and drags the end
// of the selection it stands on. Shift+Left does nothing at column 1.
void ShiftLeft(TVCursor& c) noexcept;
void ShiftRight(TVCursor& c) noexcept;

// Shift+Up and Shift+Down: the cursor moves one line; Shift+Up does nothing
// on line 1.
void ShiftUp(TVCursor& c) noexcept;
void ShiftDown(TVCursor& c) noexcept;

// Shift+PgUp and Shift+PgDn over `page` lines: a new selection spans the
// page at once, a present one grows or shrinks line by line.
void ShiftPageUp(TVCursor& c, std::int32_t page) noexcept;
void ShiftPageDown(TVCursor& c, std::int32_t page) noexcept;

// Shift+Home (the caller does nothing at column 1) and Shift+End to
// `lineEnd`, the column just after the cursor line's last character. On a
// selection they move the end that lies on the cursor's line.
void ShiftHome(TVCursor& c) noexcept;
void ShiftEnd(TVCursor& c, std::int32_t lineEnd) noexcept;

// Ctrl+A: from column 1 of line 1 to the end of the last line, the cell
// just after its last character, which the cursor may stand on without
// keeping that character from being deleted; an empty last line ends at its
// column 0, the line break before it, where the cursor never stands. The
// cursor stays. A text without a character or a line break (no line, or one
// empty line) has nothing to select: the selection is cleared.
void SelectAll(TVCursor& c, std::int32_t lineCount, std::int32_t lastLineLength) noexcept;

// A press on the text cell (x, y): the cursor moves there and it becomes the
// anchor of a drag. With `extend` (Shift held) the selection first spans the
// cursor and the pressed cell in text order; pressing the cursor's own cell
// keeps the selection as it is.
void PressAt(TVCursor& c, std::int32_t x, std::int32_t y, bool extend) noexcept;

// A drag to the text cell (x, y): a selection whose end the cursor stands
// on is reshaped to run from the anchor to the pointer cell, in text order;
// otherwise a new one starts with the cursor as its anchor. The cursor then
// moves to the pointer cell.
void DragTo(TVCursor& c, std::int32_t x, std::int32_t y) noexcept;

// A release on the text cell (x, y): on the anchor, a click without
// movement, it clears the selection.
void ReleaseAt(TVCursor& c, std::int32_t x, std::int32_t y) noexcept;

} // namespace SelectionRules
