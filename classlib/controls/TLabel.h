#pragma once

#include "TWinControl.h"

// A caption drawn in the label's font over its parent's background. With
// AutoSize (on by default) the label takes the size of its caption whenever
// the caption or the font changes.
class TLabel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TLabel(TComponent* owner);

    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    void SetCaption(const QString& value) override;

protected:
    void Paint() override;

private:
    void AdjustSize();

    bool FAutoSize = true;
};
