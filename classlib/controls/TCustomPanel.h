#pragma once

#include "TWinControl.h"

// A panel: a windowed control with bevels, a border and a caption. The
// custom controls derive from it and paint their whole area themselves; they
// are tab stops unless they turn it off (a control that never takes keys).
class TCustomPanel : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_CLASSINFO("Default BevelInner", "bvNone")
    Q_PROPERTY(ClassLib::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_CLASSINFO("Default BevelOuter", "bvRaised")
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_CLASSINFO("Default BevelWidth", "1")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("Default BorderWidth", "0")
    Q_PROPERTY(ClassLib::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_CLASSINFO("Default BorderStyle", "bsNone")

public:
    explicit TCustomPanel(TComponent* owner);

    ClassLib::TBevelCut BevelInner() const { return FBevelInner; }
    void SetBevelInner(ClassLib::TBevelCut value);
    ClassLib::TBevelCut BevelOuter() const { return FBevelOuter; }
    void SetBevelOuter(ClassLib::TBevelCut value);
    int BevelWidth() const { return FBevelWidth; }
    void SetBevelWidth(int value);
    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    ClassLib::TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(ClassLib::TBorderStyle value);

protected:
    // Background, bevels and the centred caption.
    void Paint() override;

private:
    void DrawBevel(TRect& rect, ClassLib::TBevelCut cut);

    ClassLib::TBevelCut FBevelInner = bvNone;
    ClassLib::TBevelCut FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    ClassLib::TBorderStyle FBorderStyle = bsNone;
};

// A plain container: no tab stop.
class TPanel : public TCustomPanel {
    Q_OBJECT
public:
    explicit TPanel(TComponent* owner);
};
