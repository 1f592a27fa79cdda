/*
 * Carries out the edit's operations on TVEditText's fields. Most key operations first call
 * BeginKey, which pulls the cursor and the selection back into FText and refuses to act on an
 * empty FText, then change the text and finish with KeepInText or set the fields themselves.
 * Positions are 1-based code points, so the UTF8 helpers do the byte work, and a selection always
 * spans SelEnd - SelStart + 1 characters. AppendCursorSpaceIfMissing adds the trailing cursor
 * space, TrimKeepingBlank removes it, and a text emptied by a key becomes a single space.
 */
#include "TVEditText.h"

#include <algorithm>
#include <utility>

#include "SingleLineText.h"
#include "SysUtils.h"
#include "UTF8.h"

void TVEditText::Replace(std::string text)
{
    FText = std::move(text);
    const std::int32_t length = Length();
    // The upper bound is at least 1, so an empty text still gets CursorX 1; a cursor on 7 over
    // "abc" goes to 3.
    CursorX = std::clamp(CursorX, 1, std::max(length, 1));
    ClipSelection(length);
}

std::int32_t TVEditText::Length() const
{
    return UTF8Length(FText);
}

bool TVEditText::IsBlank() const
{
    // Compares bytes, so an empty text counts as blank and a multibyte character, whose bytes are
    // all above ' ', never does.
    return std::all_of(FText.begin(), FText.end(), [](char byte) { return static_cast<unsigned char>(byte) <= ' '; });
}

std::string TVEditText::Trimmed() const
{
    return Trim(FText);
}

std::string TVEditText::SelectedText() const
{
    // Both ends are included: SelStart 2 and SelEnd 4 copy three characters.
    return FSelection ? UTF8Copy(FText, SelStart, SelEnd - SelStart + 1) : std::string();
}

void TVEditText::Backspace()
{
    if (!BeginKey())
        return;
    if (FSelection) {
        RemoveSelection();
        // RemoveSelection leaves the cursor on the selection's first character, so this step puts
        // it on the character before.
        if (CursorX > 1)
            --CursorX;
    } else {
        // At the first position the character under the cursor goes.
        if (CursorX > 1)
            --CursorX;
        UTF8Delete(FText, CursorX, 1);
        // A key never leaves FText empty; a single space stands for the empty text.
        if (FText.empty())
            FText = " ";
    }
    KeepInText();
}

void TVEditText::Delete()
{
    if (!BeginKey())
        return;
    if (FSelection) {
        RemoveSelection();
        if (CursorX > 1)
            --CursorX;
    } else {
        UTF8Delete(FText, CursorX, 1);
        if (FText.empty())
            FText = " ";
        // Deleting the last character would leave the cursor past the end, so it moves onto the
        // new last one.
        CursorX = std::min(CursorX, Length());
    }
    KeepInText();
}

void TVEditText::Home()
{
    if (!BeginKey())
        return;
    // Trimming drops the leading blanks and the trailing cursor space, so the cursor lands on the
    // first visible character.
    TrimKeepingBlank();
    CursorX = 1;
    FSelection = false;
}

void TVEditText::End()
{
    if (!BeginKey())
        return;
    AppendCursorSpaceIfMissing();
    CursorX = Length();
    FSelection = false;
}

void TVEditText::Left()
{
    if (!BeginKey())
        return;
    // The cursor and the selection stay on their characters while the
    // leading blanks go.
    const std::int32_t removed = TrimKeepingBlank();
    // removed counts bytes, but each trimmed byte is at most ' ' and so a whole character; two
    // leading spaces with the cursor on 5 give cursor 3.
    CursorX = std::max(CursorX - removed, 1);
    SelStart -= removed;
    SelEnd -= removed;
    if (FSelection) {
        // A selection 3..5 leaves the cursor on 2.
        CursorX = SelStart <= 1 ? 1 : SelStart - 1;
        FSelection = false;
    } else if (CursorX > 1) {
        --CursorX;
    }
    KeepInText();
}

void TVEditText::Right()
{
    if (!BeginKey())
        return;
    const std::int32_t length = Length();
    if (FSelection) {
        if (CharacterAt(CursorX) != " " && SelEnd == length)
            FText += ' ';
        CursorX = SelEnd + 1;
        FSelection = false;
    } else if (length > CursorX) {
        ++CursorX;
    } else if (CharacterAt(CursorX) != " ") {
        FText += ' ';
        ++CursorX;
    }
    KeepInText();
}

void TVEditText::SelectLeft()
{
    if (!BeginKey() || CursorX == 1)
        return;
    if (FSelection) {
        // The end under the cursor moves, growing the start or shrinking the end.
        if (CursorX == SelStart)
            --SelStart;
        else
            --SelEnd;
        --CursorX;
    } else {
        // The new and the old cursor character.
        --CursorX;
        // From cursor 4 this gives cursor 3 and selection 3..4.
        SelStart = CursorX;
        SelEnd = SelStart + 1;
        FSelection = true;
    }
    KeepInText();
}

void TVEditText::SelectRight()
{
    if (!BeginKey())
        return;
    // From the last character the cursor goes onto the trailing cursor
    // space, as with Right, and no further.
    if (CursorX == Length()) {
        if (CharacterAt(CursorX) == " ")
            return;
        FText += ' ';
    }
    if (FSelection) {
        if (CursorX == SelEnd)
            ++SelEnd;
        else
            ++SelStart;
        ++CursorX;
        // A selection shrunk to a single character is dropped.
        if (SelEnd == SelStart)
            FSelection = false;
    } else {
        // Cursor 2 gives selection 2..3 with the cursor on 3.
        SelStart = CursorX;
        ++CursorX;
        SelEnd = CursorX;
        FSelection = true;
    }
    KeepInText();
}

void TVEditText::SelectAll()
{
    if (!BeginKey())
        return;
    SelStart = 1;
    // A trailing cursor space, when present, is selected too.
    SelEnd = Length();
    CursorX = SelEnd;
    FSelection = true;
}

void TVEditText::Paste(std::string_view text)
{
    if (!BeginKey())
        return;
    if (FSelection)
        RemoveSelection();
    const std::string line = SingleLineText(text);
    UTF8Insert(line, FText, CursorX);
    // "ab" with the cursor on 2 and "XY" pasted gives "aXYb" with the cursor on "b", at 4.
    CursorX += UTF8Length(line);
    KeepInText();
}

void TVEditText::DeleteSelection()
{
    if (!BeginKey() || !FSelection)
        return;
    RemoveSelection();
    KeepInText();
}

bool TVEditText::Type(std::string_view character)
{
    if (character.empty() || HoldsControlCharacter(character))
        return false;
    // Type does not go through BeginKey, so it acts on an empty FText too.
    KeepInText();
    const bool hadSelection = FSelection;
    if (FSelection)
        RemoveSelection();
    const std::string typed = SingleLineText(character);
    const std::int32_t count = UTF8Length(typed);
    if (IsBlank()) {
        if (typed == " ") {
            // The selection went, maybe from under the cursor.
            KeepInText();
            return hadSelection;
        }
        // A new text, with the cursor on its trailing cursor space.
        FText = typed + ' ';
        // Typing "a" gives "a " with the cursor on 2.
        CursorX = count + 1;
    } else {
        UTF8Insert(typed, FText, CursorX);
        CursorX += count;
        // Overwriting removes as many characters as were typed, starting at the new cursor: "abc",
        // cursor 2, "X" typed gives "aXc".
        if (!Mode_Insert)
            UTF8Delete(FText, CursorX, count);
    }
    KeepInText();
    return true;
}

void TVEditText::Press(std::int32_t index, bool onCharacter)
{
    FSelection = false;
    CursorX = index;
    if (onCharacter) {
        // The ends mark the pressed character so that a following DragTo grows from it; FSelection
        // stays false until then.
        SelStart = index;
        SelEnd = index;
    }
    KeepInText();
}

void TVEditText::DragTo(std::int32_t index)
{
    KeepInText();
    // A press on 3 and a drag to 6 select 3..6; when the index equals the cursor the selection is
    // left as it is.
    if (CursorX < index) {
        SelStart = std::min(SelStart, CursorX);
        SelEnd = index;
        FSelection = true;
    } else if (CursorX > index) {
        SelStart = index;
        SelEnd = std::max(SelEnd, CursorX);
        FSelection = true;
    }
    CursorX = index;
    KeepInText();
}

std::string TVEditText::CharacterAt(std::int32_t index) const
{
    return UTF8Copy(FText, index, 1);
}

void TVEditText::AppendCursorSpaceIfMissing()
{
    if (FText.empty() || FText.back() != ' ')
        FText += ' ';
}

void TVEditText::RemoveSelection()
{
    UTF8Delete(FText, SelStart, SelEnd - SelStart + 1);
    if (FText.empty()) {
        FText = " ";
        CursorX = 1;
    } else {
        CursorX = std::max(SelStart, 1);
    }
    FSelection = false;
}

std::int32_t TVEditText::TrimKeepingBlank()
{
    const auto firstVisible = std::find_if(
        FText.begin(), FText.end(), [](char byte) { return static_cast<unsigned char>(byte) > ' '; });
    // A blank text counts all of its bytes as removed.
    const auto removed = std::int32_t(firstVisible - FText.begin());
    FText = Trim(FText);
    if (FText.empty())
        FText = " ";
    return removed;
}

bool TVEditText::BeginKey()
{
    KeepInText();
    return !FText.empty();
}

void TVEditText::KeepInText()
{
    const std::int32_t length = Length();
    if (length == 0) {
        CursorX = 1;
        FSelection = false;
        return;
    }
    CursorX = std::max(CursorX, 1);
    // "ab" with the cursor on 5 becomes "ab " with the cursor on 3.
    if (CursorX > length) {
        AppendCursorSpaceIfMissing();
        CursorX = Length();
    }
    ClipSelection(Length());
}

void TVEditText::ClipSelection(std::int32_t length)
{
    if (!FSelection)
        return;
    SelStart = std::max(SelStart, 1);
    SelEnd = std::min(SelEnd, length);
    // A selection clipped to nothing is dropped.
    FSelection = SelStart <= SelEnd;
}
