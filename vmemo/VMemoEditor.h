#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vtext.h"

// The memo's text edits: typing, Enter, Delete, Backspace, deleting the
// selection, and the selection as clipboard text and pasting such text, on
// one context of a line store at the store's cursor and selection
// (VCursor). The context must exist.
//
// Columns and lines are 1-based and count characters. The cursor may stand
// beyond the end of its line or below the last line: such places read as
// empty, typing there first pads the line with spaces up to the cursor, and
// typing, Enter and paste create the missing lines, always leaving at least
// one line after the cursor line (the spare line).
//
// Every change goes through the store, which parses each line it stores.
// Large pastes and deletions insert and remove their lines in one move, with
// the same lines, cursor and selection as one store operation per line would
// give. Nothing here repaints or scrolls.
class TVMemoEditor {
public:
    TVMemoEditor(TVText& text, std::int32_t context) noexcept : FText(text), FContext(context) {}

    TVCursor& Cursor() noexcept { return FText.VCursor; }
    std::int32_t LineCount() const { return FText.Count(FContext); }
    // The length of line `y` in characters; 0 outside the text.
    std::int32_t LineLength(std::int32_t y) const;

    // Inserts one character at the cursor, which then moves past it: first
    // deletes the selection and pads the line up to the cursor; unless
    // `insert`, the character under the cursor is replaced.
    void Type(std::string_view character, bool insert);
    // Splits the line at the cursor, which moves to the start of the new line.
    void Enter();
    // Deletes the character under the cursor; at or beyond the end of the
    // line, joins the next line there instead.
    void Delete();
    // Deletes the character before the cursor; at column 1, joins the line
    // to the one above. Below the text it only moves the cursor back.
    void Backspace();

    // Deletes the selected text, if there is a selection, and moves the
    // cursor to its start. The cell under the cursor, when the cursor stands
    // on the selection's end, is not deleted although it shows selected.
    void DeleteSelection();
    // The selected text as the clipboard takes it: the selected part of each
    // line, each followed by CR LF. Nothing without a selection or when it
    // starts below the text.
    std::optional<std::string> SelectionText() const;
    // The same text as its pieces in order, each passed to `piece`: a line's
    // selected part, then CR LF, and so on; the lines between the first and
    // the last are read in place. False, and no piece, when SelectionText
    // would give nothing. A copy builds its final text from these in one pass.
    bool VisitSelection(const std::function<void(std::string_view)>& piece) const;
    // Deletes the selection, then inserts `text`, split into lines at CR LF,
    // LF or CR (a final break adds no line), at the cursor, which ends just
    // after it. Empty text only deletes the selection.
    void Paste(std::string_view text);

private:
    // The text of line `y`; empty outside the text. Valid until the store
    // changes.
    std::string_view LineView(std::int32_t y) const;
    // Replaces line `y` if it exists.
    void StoreLine(std::int32_t y, std::string_view text);
    // Appends empty lines until the cursor line has one after it.
    void AddSpareLines();

    TVText& FText;
    std::int32_t FContext;
};
