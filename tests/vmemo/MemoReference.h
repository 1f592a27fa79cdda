#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "vtext.h"

// The memo's text edits written the plain way, one store operation per line
// and step by step with the class library's UTF-8 routines: filling a line
// with spaces stores it once per space, a paste inserts its lines one by one
// and stores the last again with the tail, a deletion removes its lines one
// by one. The memo's bulk paths must leave exactly the store, cursor and
// selection that these leave.
//
// Deleting keeps the end cell when the cursor stands on it, line and column;
// a selection starting at column 0 (select-all's end of an empty last line,
// turned into a start) is copied and deleted from column 1.
class TReferenceEditor {
public:
    explicit TReferenceEditor(TVText& text) noexcept : FText(text) {}

    std::int32_t Context = 0;
    bool ContextExists() const { return Context >= 0 && Context < FText.ContextCount(); }

    void SelectionDelete();
    std::optional<std::string> SelectionText();
    void Paste(std::string_view clipboard);
    void Type(std::string_view character, bool insert);
    void Enter();
    void Delete();
    void Backspace();

private:
    std::int32_t Count() { return FText.Count(Context); }
    bool Exists(std::int32_t y) { return y >= 1 && y <= Count(); }
    // Lines outside the text read as empty.
    std::string Line(std::int32_t y) { return Exists(y) ? FText.LineStr(Context, y - 1) : std::string(); }
    std::int32_t Len(std::int32_t y) { return Exists(y) ? FText.LineLen(Context, y - 1) : 0; }
    void AddSpareLines();

    TVText& FText;
};
