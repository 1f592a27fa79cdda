#include "TChoiceBox.h"

#include <QAbstractItemView>

// A click on an item closes the list before the box takes the item as its
// choice: ListClosed waits for that, so whoever hears it reads the choice.
void TChoiceBox::hidePopup()
{
    const bool shown = view()->isVisible();
    QComboBox::hidePopup();
    if (shown)
        QMetaObject::invokeMethod(this, &TChoiceBox::ListClosed, Qt::QueuedConnection);
}
