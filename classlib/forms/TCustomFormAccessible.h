#pragma once

#include <QAccessibleWidget>

#include "TCustomForm.h"

// A form as assistive technology sees it: a window named by its caption, so
// that a screen reader announces it as a window and not as a pane.
class TCustomFormAccessible : public QAccessibleWidget {
public:
    explicit TCustomFormAccessible(TCustomForm* form) : QAccessibleWidget(form, QAccessible::Window) {}
};
