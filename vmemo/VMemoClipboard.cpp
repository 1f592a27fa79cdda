#include "VMemoClipboard.h"

#include "TClipboard.h"

void CopySelection(const TVMemoEditor& editor)
{
    if (const auto text = editor.SelectionText())
        Clipboard().SetAsText(*text);
}

void PasteClipboard(TVMemoEditor& editor)
{
    editor.Paste(Clipboard().AsText());
}
