/*
 * A form class that adds nothing to TCustomForm beyond its owner.
 */
#pragma once

#include "TCustomForm.h"

class TForm : public TCustomForm {
    Q_OBJECT
public:
    explicit TForm(TComponent* owner) : TCustomForm(owner) {}
};
