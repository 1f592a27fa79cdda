/*
 * Puts each focus-taking widget under the root into one list in depth-first tab order, then links
 * neighbours in that list with QWidget::setTabOrder so that Qt's focus chain follows the list.
 */
#include "FocusChain.h"

#include <QList>

#include "TWinControl.h"

namespace {

bool TakesFocus(const QWidget& widget)
{
    return widget.focusPolicy() != Qt::NoFocus;
}

void CollectFocusOrder(QWidget& widget, QList<QWidget*>& order)
{
    if (TakesFocus(widget))
        order.append(&widget);
    // A windowed control's children are visited through its TabList, so they come right after the
    // control itself.
    if (auto* control = qobject_cast<TWinControl*>(&widget)) {
        for (QWidget* child : control->TabList())
            CollectFocusOrder(*child, order);
        return;
    }
    // A widget of Qt's own is walked along Qt's circular focus chain until the chain returns to
    // it. Descendants that take the focus are added in Qt's existing order, and they are not
    // descended into further.
    for (QWidget* next = widget.nextInFocusChain(); next != &widget; next = next->nextInFocusChain())
        if (widget.isAncestorOf(next) && TakesFocus(*next))
            order.append(next);
}

} // namespace

void OrderFocusChain(TWinControl& root)
{
    QList<QWidget*> order;
    CollectFocusOrder(root, order);
    // Each call moves the second widget right behind the first.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}
