/*
 * Exposes a tree's visible rows to assistive technology. child() makes each row's interface on
 * first request, registers it with Qt and keeps its Id by position in FItems, so later requests
 * reuse it. TAccessibleChangeNotice takes a State before a change and passes both States to
 * SendChanges.
 */
#include "TVTreeAccessible.h"

#include "TVTreeItemAccessible.h"
#include "vtree.h"

TVTreeAccessible::TVTreeAccessible(TVTree* tree) : QAccessibleWidget(tree, QAccessible::Tree) {}

TVTreeAccessible::~TVTreeAccessible()
{
    // Every cached row was registered by child(), so it is released through Qt's registry.
    for (const QAccessible::Id id : std::as_const(FItems))
        QAccessible::deleteAccessibleInterface(id);
}

TVTree* TVTreeAccessible::Tree() const
{
    return static_cast<TVTree*>(widget());
}

int TVTreeAccessible::childCount() const
{
    return Tree()->Model().Count();
}

QAccessibleInterface* TVTreeAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto found = FItems.constFind(index); found != FItems.cend())
        return QAccessible::accessibleInterface(*found);
    auto* item = new TVTreeItemAccessible(Tree(), index);
    FItems.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int TVTreeAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* item = dynamic_cast<const TVTreeItemAccessible*>(child);
    // Rows of another tree, and rows whose position now lies past the visible list, report -1.
    if (!item || !item->isValid() || item->parent() != this)
        return -1;
    return item->Position();
}

QAccessibleInterface* TVTreeAccessible::childAt(int x, int y) const
{
    for (auto found = FItems.cbegin(); found != FItems.cend(); ++found) {
        QAccessibleInterface* item = QAccessible::accessibleInterface(*found);
        if (item && item->rect().contains(x, y))
            return item;
    }
    TVTree* tree = Tree();
    const QPoint local = tree->mapFromGlobal(QPoint(x, y));
    const std::optional<int> top = tree->Model().TopPosition();
    if (!top || !tree->rect().contains(local))
        return nullptr;
    // Turns the point's y into a row: with top 40, row height 18 and local y 50, this asks for
    // child 42. The rect check rejects points over the scroll strip.
    QAccessibleInterface* item = child(*top + local.y() / tree->RowHeight());
    return item && item->rect().contains(x, y) ? item : nullptr;
}

TVTreeAccessible::State TVTreeAccessible::TakeState(const TVTree& tree)
{
    const TVTreeNode* selected = tree.SelectedNode();
    return {selected, selected && selected->Expanded};
}

void TVTreeAccessible::SendChanges(TVTree& tree, const State& before, const State& after)
{
    const std::optional<int> position = tree.Model().SelectedPosition();
    if (after.Selected != before.Selected && position) {
        QAccessibleEvent selection(&tree, QAccessible::Selection);
        selection.setChild(*position);
        QAccessible::updateAccessibility(&selection);
        if (tree.hasFocus()) {
            QAccessibleEvent focus(&tree, QAccessible::Focus);
            focus.setChild(*position);
            QAccessible::updateAccessibility(&focus);
        }
    }
    // An expansion counts only while the selection stays the same. Both the expanded and collapsed
    // flags are set to mark the state that changed.
    if (after.Selected == before.Selected && after.Expanded != before.Expanded && position) {
        QAccessibleInterface* row = QAccessible::queryAccessibleInterface(&tree)->child(*position);
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent expansion(row, changed);
        QAccessible::updateAccessibility(&expansion);
    }
}
