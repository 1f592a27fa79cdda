/*
 * Shows a memo's scroll strip to Qt accessibility as a value. The value is the shared cursor's WY
 * or WX, picked by the strip's scroll type, and reads give 0 with no memo attached.
 * setCurrentValue clamps the new origin, writes it straight into the cursor and repaints the memo.
 * SendChanges sends an event only when the origin differs.
 */
#include "TVMemoScrollBarAccessible.h"

#include <algorithm>

#include "TAccessibleChangeNotice.h"
#include "vmemoscrollbarunit.h"

namespace {

// The memo's origin the strip moves: its first visible line or column.
std::int32_t* Origin(const TVMemoScrollBar& strip)
{
    TVMemoText* memo = strip.VMemoText();
    if (!memo)
        return nullptr;
    TVCursor& c = memo->FText->VCursor;
    // Points into the store's cursor itself, so a write through it scrolls the memo with no
    // further call.
    return strip.ScrollType() == scrVert ? &c.WY : &c.WX;
}

} // namespace

TVMemoScrollBarAccessible::TVMemoScrollBarAccessible(TVMemoScrollBar* strip) :
    QAccessibleWidget(strip, QAccessible::ScrollBar)
{
}

TVMemoScrollBar* TVMemoScrollBarAccessible::Strip() const
{
    return static_cast<TVMemoScrollBar*>(widget());
}

void* TVMemoScrollBarAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

TVMemoScrollBarAccessible::State TVMemoScrollBarAccessible::TakeState(const TVMemoScrollBar& strip)
{
    const std::int32_t* origin = Origin(strip);
    return origin ? *origin : 0;
}

void TVMemoScrollBarAccessible::SendChanges(TVMemoScrollBar& strip, State before, State after)
{
    if (after != before)
        SendValue(strip);
}

void TVMemoScrollBarAccessible::SendValue(TVMemoScrollBar& strip)
{
    QAccessibleValueChangeEvent event(&strip, TakeState(strip));
    QAccessible::updateAccessibility(&event);
}

QVariant TVMemoScrollBarAccessible::currentValue() const
{
    return TakeState(*Strip());
}

void TVMemoScrollBarAccessible::setCurrentValue(const QVariant& value)
{
    std::int32_t* origin = Origin(*Strip());
    if (!origin)
        return;
    const TAccessibleChangeNotice<TVMemoScrollBarAccessible> notice(*Strip());
    *origin = std::clamp(value.toInt(), minimumValue().toInt(), std::max(maximumValue().toInt(), 1));
    Strip()->VMemoText()->Invalidate();
}

QVariant TVMemoScrollBarAccessible::maximumValue() const
{
    TVMemoScrollBar* strip = Strip();
    TVMemoText* memo = strip->ScrolledMemo();
    // A negative context or one past ContextCount measures 0, which still gives a range of 1 to 1.
    return std::max(memo ? strip->TextSize(*memo->FText) : 0, 1);
}

QVariant TVMemoScrollBarAccessible::minimumValue() const
{
    return 1;
}

QVariant TVMemoScrollBarAccessible::minimumStepSize() const
{
    return 1;
}
