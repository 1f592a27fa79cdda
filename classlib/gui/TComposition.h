#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TGraphicsColor.h"

class QInputMethodEvent;

// The text an input method is composing for a control: shown at the
// control's cursor, marked as not yet committed, and kept out of the
// control's text until the input method commits it (or drops it, as Escape
// in the input method does).
//
// Positions count characters (code points), as the controls do; Qt's events
// count UTF-16 units, converted here once.
class TComposition {
public:
    // A run of characters drawn alike.
    struct TSegment {
        std::int32_t Start = 0;  // characters from the composition's start
        std::int32_t Length = 0;
        // None: the control's own colour.
        std::optional<TGraphicsColor> Fore;
        std::optional<TGraphicsColor> Back;
    };

    // Takes the text the event is composing, with its cursor and the looks
    // of its parts; an event composing nothing ends the composition.
    void Take(const QInputMethodEvent& event);
    void Clear();

    bool Active() const { return !FText.isEmpty(); }
    const QString& Text() const { return FText; }
    std::int32_t Length() const { return std::int32_t(FCharacters.size()); }
    // Character `index` (from 0) as UTF-8.
    std::string Character(std::int32_t index) const;
    // The characters from `start` (from 0), `count` of them, as UTF-8.
    std::string Characters(std::int32_t start, std::int32_t count) const;
    // How many characters stand before the composition's cursor; at its end
    // unless the input method places it.
    std::int32_t CursorIndex() const { return FCursorIndex; }
    bool CursorVisible() const { return FCursorVisible; }
    // Runs of equal look, left to right, covering the whole text. All of it
    // is underlined; the input method may colour parts (the clause being
    // converted, say).
    const std::vector<TSegment>& Segments() const { return FSegments; }

private:
    QString FText;
    std::u32string FCharacters;
    std::int32_t FCursorIndex = 0;
    bool FCursorVisible = true;
    std::vector<TSegment> FSegments;
};

// The characters (code points) in the first `units` UTF-16 units of `text`;
// a unit count inside a surrogate pair counts that character.
std::int32_t CharactersInUnits(const QString& text, qsizetype units);
// The UTF-16 units of the first `characters` characters of `text`, at most
// its whole length.
qsizetype UnitsOfCharacters(const QString& text, std::int32_t characters);
