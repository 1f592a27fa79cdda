#pragma once

#include "TWinControl.h"

// A caption drawn in the label's font over its parent's background.
class TLabel : public TWinControl {
    Q_OBJECT
public:
    explicit TLabel(TComponent* owner);

protected:
    void Paint() override;
};
