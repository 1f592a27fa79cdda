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
    // What the key handler does after every key: a selection shrunk to one
    // cell is cleared, and the view follows the cursor.
    void KeyEpilogue(std::int32_t clWidth, std::int32_t clHeight);

private:
    std::int32_t Count() { return FText.Count(Context); }
    bool Exists(std::int32_t y) { return y >= 1 && y <= Count(); }
    // Lines outside the text read as empty.
    std::string Line(std::int32_t y) { return Exists(y) ? FText.LineStr(Context, y - 1) : std::string(); }
    std::int32_t Len(std::int32_t y) { return Exists(y) ? FText.LineLen(Context, y - 1) : 0; }
    void AddSpareLines();

    TVText& FText;
};
