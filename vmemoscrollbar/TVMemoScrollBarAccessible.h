#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class TVMemoScrollBar;

// A memo's scroll strip as assistive technology sees it: a scroll bar whose
// value is the memo's first visible line (or column, for a horizontal strip),
// from 1 to the number of lines (or the longest line's length). Setting the
// value scrolls the memo as a drag would.
class TVMemoScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    using Control = TVMemoScrollBar;
    using State = int;

    explicit TVMemoScrollBarAccessible(TVMemoScrollBar* strip);

    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // For TAccessibleChangeNotice: a scroll announces the new value.
    static State TakeState(const TVMemoScrollBar& strip);
    static void SendChanges(TVMemoScrollBar& strip, State before, State after);
    // Announces the strip's value, which the memo moved.
    static void SendValue(TVMemoScrollBar& strip);

private:
    TVMemoScrollBar* Strip() const;
};
