/*
 * Sends a model reset event for the control, and nothing while no assistive technology listens.
 */
#include "AccessibleItemsReplaced.h"

#include <QAccessible>

void SendItemsReplaced(QObject* control)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent reset(control, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}
