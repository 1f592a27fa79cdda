#include "TLabel.h"

TLabel::TLabel(TComponent* owner) : TWinControl(owner)
{
    // The parent shows through wherever there is no text.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    SetBounds(0, 0, 65, 17);
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
}

void TLabel::Paint()
{
    Canvas().Brush.Style = bsClear;
    Canvas().TextOut(0, 0, Caption());
}
