/*
 * Answers accessibility queries for one row by reading the tree's model on every call, so its
 * answers follow the tree. A deleted tree, or a position past the visible list, makes the row
 * invalid, and it then answers with empty values.
 */
#include "TVTreeItemAccessible.h"

#include <QWidget>
#include <algorithm>

#include "vtree.h"

TVTreeItemAccessible::TVTreeItemAccessible(TVTree* tree, int position) : FTree(tree), FPosition(position) {}

bool TVTreeItemAccessible::isValid() const
{
    return FTree && FPosition >= 0 && FPosition < FTree->Model().Count();
}

const TVTreeNode* TVTreeItemAccessible::Node() const
{
    return isValid() ? FTree->Model().At(FPosition) : nullptr;
}

QWindow* TVTreeItemAccessible::window() const
{
    return FTree && FTree->window() ? FTree->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TVTreeItemAccessible::parent() const
{
    return FTree ? QAccessible::queryAccessibleInterface(FTree.data()) : nullptr;
}

QString TVTreeItemAccessible::text(QAccessible::Text t) const
{
    const TVTreeNode* node = Node();
    if (t != QAccessible::Name || !node)
        return {};
    return QString::fromStdString(node->NodeText);
}

int TVTreeItemAccessible::Level() const
{
    const TVTreeNode* node = Node();
    return node ? node->LevelNum : 0;
}

QRect TVTreeItemAccessible::rect() const
{
    if (!isValid())
        return {};
    // This is the row on screen, counted from the top row: position 12 with top 10 gives row 2.
    // With no top node, top counts as Count, so every row comes out negative and offscreen.
    const int row = FPosition - FTree->Model().TopPosition().value_or(FTree->Model().Count());
    const int height = FTree->RowHeight();
    if (row < 0 || row >= FTree->Height() / height)
        return {};
    // The width leaves out the scroll strip and is clamped at zero for a tree narrower than the
    // strip. The rectangle is then moved to global coordinates.
    const QRect local(0, row * height, std::max(FTree->Width() - FTree->ScrollWidth(), 0), height);
    return local.translated(FTree->mapToGlobal(QPoint(0, 0)));
}

QAccessible::State TVTreeItemAccessible::state() const
{
    QAccessible::State state;
    const TVTreeNode* node = Node();
    if (!node) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.selected = node == FTree->SelectedNode();
    state.focused = state.selected && FTree->hasFocus();
    state.expandable = !node->SubItem.empty();
    state.expanded = state.expandable && node->Expanded;
    state.collapsed = state.expandable && !node->Expanded;
    state.invisible = !FTree->isVisible();
    state.offscreen = rect().isEmpty();
    return state;
}
