#pragma once

#include "VMemoEditor.h"

// The memo's selection on the system clipboard, as lines each followed by
// CR LF, and the clipboard's text pasted at the cursor.

// Puts the selected text on the clipboard; without a selection the clipboard
// keeps what it holds.
void CopySelection(const TVMemoEditor& editor);

// Deletes the selection, then inserts the clipboard's text at the cursor.
void PasteClipboard(TVMemoEditor& editor);
