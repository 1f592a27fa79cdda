#pragma once

#include <QAccessibleWidget>

#include "TAccessibleLinesText.h"
#include "TAccessibleTextState.h"

class TVEdit;

// A single-line edit as assistive technology sees it: editable text, its
// whole stored text as one line (with the cursor's cell after the last
// character when the text keeps one), the block cursor's character as the
// caret offset, and the selection.
class TVEditAccessible : public QAccessibleWidget, public TAccessibleLinesText {
public:
    using Control = TVEdit;
    using State = TAccessibleTextState;

    explicit TVEditAccessible(TVEdit* edit);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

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

    // For TAccessibleChangeNotice: what the edit shows, and the events for
    // a change of it.
    static State TakeState(const TVEdit& edit);
    static void SendChanges(TVEdit& edit, const State& before, const State& after);

protected:
    int LineCount() const override { return 1; }
    std::int64_t LineStart(int line) const override;
    int LineAt(std::int64_t) const override { return 0; }
    std::string_view LineText(int line) const override;

private:
    TVEdit* Edit() const;
};
