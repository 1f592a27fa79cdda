#pragma once

#include <QAccessibleWidget>

#include "TAccessibleLinesText.h"
#include "TAccessibleTextState.h"
#include "VMemoLineOffsets.h"

class TList;
class TVMemoText;

// A memo as assistive technology sees it: multi-line editable text, the
// lines of the context it shows joined by line breaks, the cursor as a caret
// offset (at the end of its line when it stands beyond it, at the end of the
// text below the last line) and the selection.
//
// A text of a million lines is read a line at a time: offsets are found
// through a count of the line lengths in blocks (TVMemoLineOffsets), in
// which only the blocks of the lines the store says changed since are
// counted again before the text is read, and all of them when the memo
// shows another context.
class TVMemoAccessible : public QAccessibleWidget, public TAccessibleLinesText {
public:
    explicit TVMemoAccessible(TVMemoText* memo);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // What TVMemoChangeNotice needs: lines first to first + count - 1 of
    // the text as they are (each followed by its break, the text's last
    // line excepted), with the caret and the selection.
    TAccessibleTextState StateOf(std::int32_t first, std::int32_t count) const;
    // Brings the count of the line lengths up to date with the lines the
    // store says changed, whoever changed them; counts afresh for another
    // context.
    void KeepCounted() const;

protected:
    int LineCount() const override;
    std::int64_t LineStart(int line) const override;
    int LineAt(std::int64_t offset) const override;
    std::string_view LineText(int line) const override;

private:
    TVMemoText* Memo() const;
    // The lines shown; none when the memo's context does not exist.
    const TList* Lines() const;
    // The offset of `column` (from 0) of `line` (from 0), which is kept
    // within the text.
    int Offset(std::int32_t line, std::int64_t column) const;
    struct TPlace {
        std::int32_t Line = 0;
        std::int32_t Column = 0;
    };
    TPlace PlaceOf(int offset) const;

    mutable TVMemoLineOffsets FOffsets;
    mutable int FCountedContext = -1;
};
