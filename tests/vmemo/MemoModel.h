#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ClassLibTypes.h"
#include "MemoReference.h"
#include "vtext.h"

// The memo as its key table, its selection rules and its mouse rules
// describe it, written apart from the memo's code: the text edits of a
// TReferenceEditor on a store of its own, and its own cursor record, insert
// mode, cell grid and clipboard. A script drives it beside the memo and
// compares the two after every step.
//
// Where the rules as written would leave a selection ending before it
// starts, its ends change places: after every Shift key (after each line of
// Shift+PgUp and Shift+PgDn) and when a drag starts a selection leftwards or
// upwards. Select-all runs to the cell after the last character, or to
// column 0 of an empty last line, and leaves nothing selected in a text of
// one empty line. Lines, columns and the view stop at the largest number
// instead of wrapping.
class TMemoModel {
public:
    explicit TMemoModel(TVText& text) noexcept : FText(text), FEditor(text) {}

    // The cell grid of the memo's last paint.
    struct TGrid {
        std::int32_t XStep = 0;
        std::int32_t YStep = 0;
        std::int32_t ClWidth = 0;
        std::int32_t ClHeight = 0;
    };

    // What a key did: whether it got as far as the end of the key handler
    // (scrolling to the cursor, repainting, raising OnKeyDown), and whether
    // it was consumed.
    struct TKeyResult {
        bool Handled = false;
        bool Consumed = false;
    };

    TVCursor& Cursor() noexcept { return FText.VCursor; }
    void SetContext(std::int32_t context) noexcept { FEditor.Context = context; }
    bool ContextExists() const { return FEditor.ContextExists(); }

    TGrid Grid;
    bool InsMode = true;
    std::int32_t WheelStep = 2;
    // What the system clipboard holds, as it gives the text back.
    std::string Clipboard;

    TKeyResult Key(std::uint16_t key, TShiftState shift);
    // A character from the keyboard, after its key.
    void Type(std::string_view character);
    // A paste of `text` without the keys, as the editor's own entry point.
    void Paste(std::string_view text);
    void Press(int x, int y, bool shift);
    void Move(bool leftHeld, int x, int y);
    void Release(int x, int y);
    void Wheel(int delta);

private:
    struct TCell {
        std::int32_t X;
        std::int32_t Y;
    };

    // The text cell under a pixel, never left of column 1 or above line 1.
    TCell CellAt(int x, int y);
    bool Measured() const { return Grid.XStep > 0 && Grid.YStep > 0; }
    void WinPos();
    void Copy();
    std::int32_t LineCount() { return FText.Count(FEditor.Context); }
    std::int32_t LineLength(std::int32_t y);

    // The selection rules of the Shift keys and select-all.
    void ShiftLeft();
    void ShiftRight();
    void ShiftUp();
    void ShiftDown();
    void ShiftUpStep();
    void ShiftDownStep();
    void ShiftPageUp();
    void ShiftPageDown();
    void ShiftHome();
    void ShiftEnd();
    void SelectAll();
    // The swap rule: a one-line selection whose columns run backwards
    // exchanges them.
    void SwapColumns();
    void RestoreOrder();

    TVText& FText;
    TReferenceEditor FEditor;
};
