/*
 * Makes TVComboBox visible to assistive technology. Its name and value are the shown text. Its
 * expanded state and its single child follow whether the drop-down list is visible, and the
 * show-menu action clicks the box. TakeState and SendChanges let TAccessibleChangeNotice compare
 * the shown text before and after a change, and raise a value-change event only when the text
 * differs.
 */
#include "TVComboBoxAccessible.h"

#include "vcombobox.h"

TVComboBoxAccessible::TVComboBoxAccessible(TVComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

TVComboBoxAccessible::State TVComboBoxAccessible::TakeState(const TVComboBox& combo)
{
    return combo.ShownText();
}

void TVComboBoxAccessible::SendChanges(TVComboBox& combo, const State& before, const State& after)
{
    if (after == before)
        return;
    QAccessibleValueChangeEvent event(&combo, after);
    QAccessible::updateAccessibility(&event);
}

TVComboBox* TVComboBoxAccessible::Combo() const
{
    // The cast relies on the constructor having given QAccessibleWidget a TVComboBox.
    return static_cast<TVComboBox*>(widget());
}

QAccessibleInterface* TVComboBoxAccessible::OpenList() const
{
    TVListBox* list = Combo()->DropDownList();
    // A list that exists but is hidden counts as no list, so state, childCount, child and
    // indexOfChild all agree with each other.
    return list && list->isVisible() ? QAccessible::queryAccessibleInterface(list) : nullptr;
}

QString TVComboBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name || t == QAccessible::Value)
        return Combo()->ShownText();
    return QAccessibleWidget::text(t);
}

QAccessible::State TVComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = OpenList() != nullptr;
    state.collapsed = !state.expanded;
    return state;
}

int TVComboBoxAccessible::childCount() const
{
    return OpenList() ? 1 : 0;
}

QAccessibleInterface* TVComboBoxAccessible::child(int index) const
{
    return index == 0 ? OpenList() : nullptr;
}

int TVComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    return child && child == OpenList() ? 0 : -1;
}

QStringList TVComboBoxAccessible::actionNames() const
{
    // The show-menu action is listed first, ahead of the inherited actions.
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void TVComboBoxAccessible::doAction(const QString& actionName)
{
    // A click opens the list, or closes the open one.
    if (actionName == showMenuAction())
        Combo()->PerformClick();
    else
        QAccessibleWidget::doAction(actionName);
}
