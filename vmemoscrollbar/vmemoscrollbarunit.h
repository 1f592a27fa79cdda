#pragma once

#include <QPointer>

#include "TVShapedPanel.h"
#include "vmemotextunit.h"

namespace VMemoScrollBarTypes {
Q_NAMESPACE
// The direction a strip scrolls its memo in.
enum TScrollType { scrHoriz = 0, scrVert = 1 };
Q_ENUM_NS(TScrollType)
} // namespace VMemoScrollBarTypes
using namespace VMemoScrollBarTypes;

// A plain coloured strip that scrolls a memo: dragging along it with any
// mouse button held moves the memo's window over its text in proportion to
// the distance, in whole steps with the remainder carried to the next move,
// and the wheel over it moves half a page. It lights up while the pointer is
// over it. It draws no thumb: it writes the memo's window origin and has the
// memo repaint, and nothing flows back.
//
// The strip measures its own LinesContext of the memo's store, which should
// name the context the memo shows. Without a memo (or once the memo is gone)
// the strip still paints and lights up but scrolls nothing.
class TVMemoScrollBar : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(int LinesContext READ LinesContext WRITE SetLinesContext)
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(TGraphicsColor ScrollColor READ ScrollColor WRITE SetScrollColor)
    Q_PROPERTY(TGraphicsColor ScrollActColor READ ScrollActColor WRITE SetScrollActColor)
    Q_PROPERTY(TVMemoText* VMemoText READ VMemoText WRITE SetVMemoText)
    Q_PROPERTY(VMemoScrollBarTypes::TScrollType ScrollType MEMBER FScrollType)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)

public:
    explicit TVMemoScrollBar(TComponent* owner);

    int LinesContext() const { return FLinesContext; }
    void SetLinesContext(int value);
    TGraphicsColor ScrollColor() const { return FScrollColor; }
    // Shows at once, also while the pointer is over the strip.
    void SetScrollColor(TGraphicsColor value);
    TGraphicsColor ScrollActColor() const { return FScrollActColor; }
    // Shows at the pointer's next entry.
    void SetScrollActColor(TGraphicsColor value);
    TVMemoText* VMemoText() const { return FMemoText; }
    // The memo is referred to, not owned.
    void SetVMemoText(TVMemoText* value);
    TScrollType ScrollType() const { return FScrollType; }

protected:
    void Paint() override;
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseMove(ClassLib::TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DoMouseWheel(ClassLib::TShiftState shift, int wheelDelta, TPoint mousePos) override;

private:
    // Reads the range the strip scrolls through.
    friend class TVMemoScrollBarAccessible;

    // The memo to scroll, or none when there is nothing to measure.
    TVMemoText* ScrolledMemo() const;
    // What the strip scrolls through: the lines of its line set, or the
    // length of its longest line. A set that does not exist measures as
    // empty and is left uncreated: LinesContext may name any number, and
    // making every set up to it would take memory without bound.
    std::int32_t TextSize(TVText& text) const;

    int FLinesContext = 0;
    QPointer<TVMemoText> FMemoText;
    TScrollType FScrollType = scrVert;
    bool OfsStart = false;
    int MouseYStart = 0;
    int MouseXStart = 0;
    TGraphicsColor FScrollColor;
    TGraphicsColor FScrollActColor = clRed;
};
