/*
 * Exposes a TVButton to assistive technology: its name is the caption, and the press action,
 * listed ahead of the inherited ones, performs a click, while other texts and actions go to
 * QAccessibleWidget.
 */
#include "TVButtonAccessible.h"

#include "vbutton.h"

TVButtonAccessible::TVButtonAccessible(TVButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

TVButton* TVButtonAccessible::Button() const
{
    return static_cast<TVButton*>(widget());
}

QString TVButtonAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name)
        return Button()->GetFCaption();
    return QAccessibleWidget::text(t);
}

QStringList TVButtonAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void TVButtonAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction())
        Button()->PerformClick();
    else
        QAccessibleWidget::doAction(actionName);
}
