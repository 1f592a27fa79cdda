#include "TPropertyTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>

TPropertyTreeView::TPropertyTreeView(QWidget* parent) : QTreeView(parent)
{
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
}

void TPropertyTreeView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState && currentIndex().isValid()) {
        const QModelIndex name = currentIndex().siblingAtColumn(0);
        if (!edit(name, EditKeyPressed, event) && model()->hasChildren(name))
            setExpanded(name, !isExpanded(name));
        return;
    }
    QTreeView::keyPressEvent(event);
}

// Keys edit the value, also when the current cell is the name; a double
// click on a name opens or closes the row instead.
bool TPropertyTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool byKey = trigger == EditKeyPressed || trigger == AnyKeyPressed;
    return QTreeView::edit(byKey && index.isValid() ? index.siblingAtColumn(1) : index, trigger, event);
}
