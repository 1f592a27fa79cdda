/*
 * Carries out the memo's edits on one context of a TVText store, with cursor columns and lines
 * counted from 1 and turned into the store's 0-based line indices by subtracting 1. Paste and Type
 * delete the selection first. Edits right of a line's end fill the gap with spaces, and Paste,
 * Type and Enter add empty lines until the cursor's line exists.
 */
#include "MemoReference.h"

#include "TStringList.h"
#include "UTF8.h"

void TReferenceEditor::AddSpareLines()
{
    while (Count() <= FText.VCursor.Y)
        FText.Add(Context, "");
}

void TReferenceEditor::SelectionDelete()
{
    TVCursor& c = FText.VCursor;
    if (!c.SelPres)
        return;
    c.SelPres = false;
    // With the cursor on the end cell, the end steps back one column, or from column 1 to the
    // previous line's last column, so that cell survives.
    if (c.X == c.SelXEnd && c.Y == c.SelYEnd) {
        if (c.SelXEnd == 1) {
            c.SelYEnd = c.SelYEnd - 1;
            c.SelXEnd = Len(c.SelYEnd);
        } else {
            c.SelXEnd = c.SelXEnd - 1;
        }
    }
    // A one-cell selection whose end just stepped back (start 4, end 3) deletes nothing, yet the
    // cursor still moves to its start below.
    const bool endBeforeStart = c.SelYEnd < c.SelYStart || (c.SelYEnd == c.SelYStart && c.SelXEnd < c.SelXStart);
    if (!endBeforeStart && c.SelYStart == c.SelYEnd) {
        if (Exists(c.SelYStart)) {
            std::string text = FText.LineStr(Context, c.SelYStart - 1);
            // A start at column 0 deletes from column 1: start 0 and end 3 remove three
            // characters.
            const std::int32_t first = c.SelXStart < 1 ? 1 : c.SelXStart;
            UTF8Delete(text, first, c.SelXEnd - first + 1);
            FText.SetLine(Context, c.SelYStart - 1, text);
        }
    } else if (!endBeforeStart) {
        const std::string head = UTF8Copy(Line(c.SelYStart), 1, c.SelXStart - 1);
        const std::string last = Line(c.SelYEnd);
        const std::string tail = UTF8Copy(last, c.SelXEnd + 1, UTF8Length(last));
        // Removes lines SelYStart + 1 to SelYEnd one at a time, each at the same index, then joins
        // the start line's head to the end line's tail.
        for (std::int32_t i = 0; i < c.SelYEnd - c.SelYStart; ++i)
            FText.DeleteLine(Context, c.SelYStart);
        if (Exists(c.SelYStart))
            FText.SetLine(Context, c.SelYStart - 1, head + tail);
    }
    c.X = c.SelXStart < 1 ? 1 : c.SelXStart;
    c.Y = c.SelYStart;
}

std::optional<std::string> TReferenceEditor::SelectionText()
{
    const TVCursor& c = FText.VCursor;
    if (!c.SelPres || c.SelYStart > Count())
        return std::nullopt;
    const std::int32_t start = c.SelXStart < 1 ? 1 : c.SelXStart;
    TStringList pieces;
    if (c.SelYStart == c.SelYEnd) {
        pieces.Add(UTF8Copy(Line(c.SelYStart), start, c.SelXEnd - start + 1));
    } else {
        const std::string first = Line(c.SelYStart);
        pieces.Add(UTF8Copy(first, start, UTF8Length(first)));
        for (std::int32_t y = c.SelYStart + 1; y < c.SelYEnd; ++y)
            pieces.Add(Line(y));
        // The last line gives columns 1 to SelXEnd; lines outside the text read as empty, so they
        // add only the line break.
        pieces.Add(UTF8Copy(Line(c.SelYEnd), 1, c.SelXEnd));
    }
    std::string text;
    for (const std::string& piece : pieces)
        text += piece + "\r\n";
    return text;
}

void TReferenceEditor::Paste(std::string_view clipboard)
{
    SelectionDelete();
    TStringList lines;
    lines.SetText(clipboard);
    if (lines.Count() == 0)
        return;
    AddSpareLines();
    TVCursor& c = FText.VCursor;
    // Pads the cursor's line with spaces up to column X - 1, one store per space.
    while (FText.LineLen(Context, c.Y - 1) < c.X - 1)
        FText.SetLine(Context, c.Y - 1, FText.LineStr(Context, c.Y - 1) + " ");
    const std::string text = FText.LineStr(Context, c.Y - 1);
    const std::string head = UTF8Copy(text, 1, c.X - 1);
    const std::string tail = UTF8Copy(text, c.X, UTF8Length(text) - c.X + 1);
    if (lines.Count() == 1) {
        FText.SetLine(Context, c.Y - 1, head + lines[0] + tail);
        // The cursor lands after the pasted text: head "ab" and "xyz" give X = 6.
        c.X = UTF8Length(head + lines[0]) + 1;
        return;
    }
    FText.SetLine(Context, c.Y - 1, head + lines[0]);
    // Each further line is inserted below the previous one and the cursor moves down with it; the
    // last line is stored again below with the tail appended.
    for (std::int32_t i = 1; i < lines.Count(); ++i) {
        c.Y = c.Y + 1;
        FText.InsLine(Context, c.Y - 1, lines[i]);
    }
    const std::string& last = lines[lines.Count() - 1];
    c.X = UTF8Length(last) + 1;
    FText.SetLine(Context, c.Y - 1, last + tail);
}

void TReferenceEditor::Type(std::string_view character, bool insert)
{
    SelectionDelete();
    TVCursor& c = FText.VCursor;
    std::string text = Line(c.Y);
    std::int32_t length = Len(c.Y);
    while (length < c.X - 1) {
        text += " ";
        length = length + 1;
    }
    if (!insert)
        UTF8Delete(text, c.X, 1);
    UTF8Insert(character, text, c.X);
    AddSpareLines();
    FText.SetLine(Context, c.Y - 1, text);
    c.X = c.X + 1;
}

void TReferenceEditor::Enter()
{
    AddSpareLines();
    TVCursor& c = FText.VCursor;
    const std::int32_t length = FText.LineLen(Context, c.Y - 1);
    // Inside the line's text, the characters from X on move to a new line below; at or past the
    // end, an empty line goes below.
    if (length >= c.X) {
        const std::string text = FText.LineStr(Context, c.Y - 1);
        const std::string tail = UTF8Copy(text, c.X, length - c.X + 1);
        FText.SetLine(Context, c.Y - 1, UTF8Copy(text, 1, c.X - 1));
        FText.InsLine(Context, c.Y, tail);
    } else {
        FText.InsLine(Context, c.Y, "");
    }
    c.Y = c.Y + 1;
    c.X = 1;
}

void TReferenceEditor::Delete()
{
    TVCursor& c = FText.VCursor;
    if (c.Y > Count())
        return;
    std::string text = FText.LineStr(Context, c.Y - 1);
    const std::int32_t length = FText.LineLen(Context, c.Y - 1);
    if (c.X > length && Count() > c.Y) {
        while (UTF8Length(text) < c.X - 1)
            text += " ";
        const std::string next = FText.LineStr(Context, c.Y);
        FText.DeleteLine(Context, c.Y);
        FText.SetLine(Context, c.Y - 1, text + next);
        return;
    }
    UTF8Delete(text, c.X, 1);
    FText.SetLine(Context, c.Y - 1, text);
}

void TReferenceEditor::Backspace()
{
    TVCursor& c = FText.VCursor;
    if (c.X == 1 && c.Y == 1)
        return;
    // Below the text only the cursor moves: one column left, or from column 1 to just after the
    // previous line's end, which Len reads as 0 when that line is missing too.
    if (c.Y > Count()) {
        if (c.X > 1) {
            c.X = c.X - 1;
        } else if (c.Y > 1) {
            c.Y = c.Y - 1;
            c.X = Len(c.Y) + 1;
        }
        return;
    }
    std::string text = FText.LineStr(Context, c.Y - 1);
    const std::int32_t length = FText.LineLen(Context, c.Y - 1);
    if (c.X == 1) {
        c.X = FText.LineLen(Context, c.Y - 2) + 1;
        FText.SetLine(Context, c.Y - 2, FText.LineStr(Context, c.Y - 2) + text);
        FText.DeleteLine(Context, c.Y - 1);
        c.Y = c.Y - 1;
        return;
    }
    // Past the end, the line is padded to X - 1 characters and the last space is removed: length 2
    // and X = 5 store 3 characters with X = 4.
    if (c.X > length + 1) {
        while (UTF8Length(text) < c.X - 1)
            text += " ";
    }
    UTF8Delete(text, c.X - 1, 1);
    c.X = c.X - 1;
    FText.SetLine(Context, c.Y - 1, text);
}
