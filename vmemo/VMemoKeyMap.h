#pragma once

#include <cstdint>

#include "ClassLibTypes.h"
#include "VMemoEditor.h"

// What the memo's keys do: cursor movement, selection with Shift, deletion,
// line splitting, the clipboard shortcuts and the insert/overwrite switch.
// Of the modifiers only Shift and Ctrl count, and Ctrl only where a key has
// a Ctrl meaning: Ctrl+Left moves like Left. The arrows never wrap to the
// neighbouring line, and nothing bounds the cursor to the text.
class TVMemoKeyMap {
public:
    // `page` is the number of whole lines the memo shows, the step of PgUp
    // and PgDn; `insMode` is the typing mode that Insert toggles.
    TVMemoKeyMap(TVMemoEditor& editor, std::int32_t page, bool& insMode) noexcept
        : FEditor(editor), FPage(page), FInsMode(insMode)
    {
    }

    // Acts on the key and sets it to 0 when the memo consumes it; keys that
    // type text (a letter, a space without Ctrl) and keys without a meaning
    // here are left for the character handler and the focus.
    //
    // Gives false when the key does nothing at all: Shift+Home at column 1
    // and Shift+End below the text. The memo then neither repaints nor
    // passes the key on. Otherwise a selection that has shrunk to one cell is
    // cleared last.
    bool Apply(std::uint16_t& key, TShiftState shift);

private:
    void Move(std::uint16_t key);
    // Gives false for the keys that do nothing at all.
    bool Select(std::uint16_t key);

    TVMemoEditor& FEditor;
    std::int32_t FPage;
    bool& FInsMode;
};
