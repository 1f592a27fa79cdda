#pragma once

#include <QObject>
#include <string>

// What a text control shows assistive technology at one moment: a stretch of
// its text (all of it, or the lines an edit may touch), where that stretch
// starts, the caret and the selection. Offsets count characters from the
// start of the whole text.
struct TAccessibleTextState {
    std::string Text;  // UTF-8
    int TextStart = 0;
    int Cursor = 0;
    int SelectionStart = 0;
    int SelectionEnd = 0;  // SelectionStart when nothing is selected
};

// Sends the events for what changed between two states of `control`: the
// text inserted, removed or replaced, then a caret move and a selection
// change, each only when it happened (a caret that moves without a
// selection before or after changes no selection). The two stretches must start at the
// same offset and the text after them must be the same: the change is found
// by comparing them from both ends.
void SendTextChanges(QObject* control, const TAccessibleTextState& before, const TAccessibleTextState& after);
