/*
 * Answers accessibility queries for one list row. It reads the list through a QPointer on every
 * call, so a destroyed list or an index past the items makes it invalid. Its rectangle and
 * offscreen state come from the row's place relative to the list's first shown item.
 */
#include "TVListBoxItemAccessible.h"

#include <QWidget>
#include <algorithm>

#include "vlistbox.h"

TVListBoxItemAccessible::TVListBoxItemAccessible(TVListBox* list, int index) : FList(list), FIndex(index) {}

bool TVListBoxItemAccessible::isValid() const
{
    return FList && FIndex >= 0 && FIndex < FList->Items().Count();
}

QWindow* TVListBoxItemAccessible::window() const
{
    return FList && FList->window() ? FList->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TVListBoxItemAccessible::parent() const
{
    return FList ? QAccessible::queryAccessibleInterface(FList.data()) : nullptr;
}

QString TVListBoxItemAccessible::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return QString::fromStdString(FList->Items()[FIndex]);
}

QRect TVListBoxItemAccessible::rect() const
{
    if (!isValid())
        return {};
    // With offset 20 and index 23 the item is on row 3; a row outside 0 to Page() - 1 gets an
    // empty rectangle.
    const int row = FIndex - FList->GetItemOfs();
    if (row < 0 || row >= FList->Page())
        return {};
    const int height = FList->LineHeight();
    // The row spans the width left of the scroll strip, never negative.
    const QRect local(0, row * height, std::max(FList->Width() - FList->ScrollWidth(), 0), height);
    return local.translated(FList->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TVListBoxItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = FIndex == FList->ItemIndex();
    state.focused = state.selected && FList->hasFocus();
    const int row = FIndex - FList->GetItemOfs();
    state.invisible = !FList->isVisible();
    state.offscreen = row < 0 || row >= FList->Page();
    return state;
}
