/*
 * Exposes the list box to assistive technology. child() builds an item interface only when it is
 * first asked for, registers it with Qt and keeps its id by index in FItems, so later queries
 * reuse it. Hit tests turn a screen point into an item through the scroll offset and line height.
 * TakeState and SendChanges compare the selected index before and after a change.
 */
#include "TVListBoxAccessible.h"

#include "TVListBoxItemAccessible.h"
#include "vlistbox.h"

TVListBoxAccessible::TVListBoxAccessible(TVListBox* list) : QAccessibleWidget(list, QAccessible::List) {}

TVListBoxAccessible::~TVListBoxAccessible()
{
    // Each item interface was registered, so it is removed and deleted through Qt's registry by
    // its id.
    for (const QAccessible::Id id : std::as_const(FItems))
        QAccessible::deleteAccessibleInterface(id);
}

TVListBox* TVListBoxAccessible::List() const
{
    return static_cast<TVListBox*>(widget());
}

QAccessibleInterface* TVListBoxAccessible::parent() const
{
    auto* owner = qobject_cast<QWidget*>(List()->Owner());
    if (owner && owner != List()->parentWidget())
        return QAccessible::queryAccessibleInterface(owner);
    return QAccessibleWidget::parent();
}

int TVListBoxAccessible::childCount() const
{
    return List()->Items().Count();
}

QAccessibleInterface* TVListBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // A cached id is reused, so repeated queries for one index return the same interface.
    if (const auto found = FItems.constFind(index); found != FItems.cend())
        return QAccessible::accessibleInterface(*found);
    auto* item = new TVListBoxItemAccessible(List(), index);
    FItems.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int TVListBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const TVListBoxItemAccessible*>(child);
    // An interface of another list, or one whose index now lies past the items, has no index here.
    if (!item || !item->isValid() || item->parent() != this)
        return -1;
    return item->Index();
}

QAccessibleInterface* TVListBoxAccessible::childAt(int x, int y) const
{
    TVListBox* list = List();
    const QPoint local = list->mapFromGlobal(QPoint(x, y));
    // Points over the scroll strip hit no item; with offset 10, line height 16 and local y 40 the
    // child is 12.
    if (!list->rect().contains(local) || local.x() >= list->Width() - list->ScrollWidth())
        return nullptr;
    return child(list->GetItemOfs() + local.y() / list->LineHeight());
}

TVListBoxAccessible::State TVListBoxAccessible::TakeState(const TVListBox& list)
{
    return list.ItemIndex();
}

void TVListBoxAccessible::SendChanges(TVListBox& list, State before, State after)
{
    // An unchanged selection, or one outside the items such as -1, raises no event.
    if (after == before || after < 0 || after >= list.Items().Count())
        return;
    QAccessibleEvent selection(&list, QAccessible::Selection);
    selection.setChild(after);
    QAccessible::updateAccessibility(&selection);
    if (list.hasFocus()) {
        QAccessibleEvent focus(&list, QAccessible::Focus);
        focus.setChild(after);
        QAccessible::updateAccessibility(&focus);
    }
}
