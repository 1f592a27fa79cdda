#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a single-line edit holds and how the keyboard and the mouse change
// it: the text, the block cursor, the selection and the typing mode. It
// counts characters and measures nothing; painting, hit testing and the key
// map are the control's.
//
// Positions count characters (code points) from 1. The cursor is a block on
// the character at CursorX; the selection runs from SelStart to SelEnd, both
// included, and has no anchor: each operation moves its ends directly.
//
// FText may end in a space that is not part of the user's text: the cell the
// cursor stands on after the last character. End and Right add it, Home and
// Left trim it away again. A text of one space is the edit's form of an
// empty text; an empty FText arises only from setting it so from outside, and
// then the keys do nothing until a character is typed.
//
// Every operation leaves the cursor on a character of FText (after the last
// one, on the trailing cursor space, which it adds when needed) and a
// selection inside FText, whatever the fields held before.
class TVEditText {
public:
    std::string FText;
    std::int32_t CursorX = 1;
    std::int32_t SelStart = 1;
    std::int32_t SelEnd = 1;
    bool FSelection = false;
    // Typed characters are inserted (true) or overwrite the cursor's (false).
    bool Mode_Insert = true;

    // Stores a text from outside as it is. The cursor and the selection stay
    // where the new text has characters for them; beyond its end the cursor
    // goes to its last character and the selection loses what is missing.
    void Replace(std::string text);

    std::int32_t Length() const;
    // Only blanks and control characters, or nothing at all.
    bool IsBlank() const;
    // FText without the blanks and control characters at either end.
    std::string Trimmed() const;
    // The selected characters; empty without a selection.
    std::string SelectedText() const;

    // The keys. Each does what its key does whatever the edit's mode.
    void Backspace();
    void Delete();
    void Home();
    void End();
    void Left();
    void Right();
    void SelectLeft();
    void SelectRight();
    void SelectAll();
    // Inserts text from outside at the cursor, in place of the selection,
    // made single-line first (see SingleLineText); the cursor follows it.
    void Paste(std::string_view text);
    // Removes the selected characters and leaves the cursor where they began.
    void DeleteSelection();

    // One typed character, inserted or overwriting at the cursor in place of
    // the selection. Returns whether anything changed: a space typed into a
    // blank text is ignored, and so is a control character, which a key such
    // as Ctrl+letter produces rather than text.
    bool Type(std::string_view character);

    // The mouse: a press puts the cursor on character `index`, and also the
    // selection's ends when the press hit that character; a drag moves the
    // cursor to `index` and the selection's ends with it.
    void Press(std::int32_t index, bool onCharacter);
    void DragTo(std::int32_t index);

private:
    std::string CharacterAt(std::int32_t index) const;
    void AppendCursorSpaceIfMissing();
    void RemoveSelection();
    // Trims FText, a blank text to its form of one space; returns how many
    // characters went from its start.
    std::int32_t TrimKeepingBlank();
    // Brings the cursor and the selection back into FText.
    void KeepInText();
    void ClipSelection(std::int32_t length);
    // KeepInText, then whether a key may act: not on an empty FText.
    bool BeginKey();
};
