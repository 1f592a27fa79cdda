#include "TChoiceBox.h"

#include <QAbstractItemView>

void TChoiceBox::hidePopup()
{
    const bool shown = view()->isVisible();
    QComboBox::hidePopup();
    if (shown)
        emit ListClosed();
}
