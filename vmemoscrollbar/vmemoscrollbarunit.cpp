#include "vmemoscrollbarunit.h"

#include <algorithm>
#include <cstdint>

#include "AccessibleFactory.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TAccessibleChangeNotice.h"
#include "TDestroyGuard.h"
#include "TVMemoScrollBarAccessible.h"

namespace {

// One move of a drag along a strip `extent` pixels long over a text of
// `count` lines (or columns) shown `page` at a time: moves the window origin
// in whole steps of the pointer's travel from `start`, and carries the
// remainder by moving `start` only by the steps taken. The origin stays
// within 1 to range + page.
void DragStep(std::int32_t& origin, int& start, int pointer, std::int32_t count, std::int32_t page, int extent)
{
    // Before the memo's first paint, or while it is smaller than one cell,
    // there is no page to divide by.
    if (page <= 0)
        return;
    std::int64_t range = std::int64_t(count) + page - extent / page;
    if (range == 0)
        range = 1;
    if (range < 0) {
        origin = 0;
    } else {
        const std::int64_t step = std::max<std::int64_t>(extent / (2 * range), 1);
        const std::int64_t shift = (pointer - start) / step;
        origin = ClampToInt(std::min(origin + shift, range + page));
        if (shift != 0)
            start += int(step * shift);
    }
    if (origin <= 0)
        origin = 1;
}

// One wheel message: half a page on, toward the user, or back; at most
// count + page and at least 1.
void WheelStep(std::int32_t& origin, int wheelDelta, std::int32_t count, std::int32_t page)
{
    // In 64 bits: the memo's own wheel may have taken the origin anywhere.
    std::int64_t moved = std::int64_t(origin) + (wheelDelta < 0 ? page / 2 : -(page / 2));
    moved = std::min(moved, std::int64_t(count) + page);
    origin = moved <= 0 ? 1 : ClampToInt(moved);
}

} // namespace

TVMemoScrollBar::TVMemoScrollBar(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept)
{
    InstallAccessibleFactory<TVMemoScrollBar, TVMemoScrollBarAccessible>();
    SetBounds(Left(), Top(), 20, 100);
    // A bar is worked with the mouse only and never takes the focus.
    SetTabStop(false);
    SetBevelInner(bvNone);
    SetBevelOuter(bvNone);
    SetBorderWidth(0);
    SetBorderStyle(bsNone);
    SetScrollColor(clLime);
    SetCaption(QString());
}

void TVMemoScrollBar::SetLinesContext(int value)
{
    FLinesContext = value;
}

void TVMemoScrollBar::SetScrollColor(TGraphicsColor value)
{
    if (!StoreIfChanged(FScrollColor, value))
        return;
    SetColor(value);
    Invalidate();
}

void TVMemoScrollBar::SetScrollActColor(TGraphicsColor value)
{
    FScrollActColor = value;
}

void TVMemoScrollBar::SetVMemoText(TVMemoText* value)
{
    if (value == FMemoText)
        return;
    if (FMemoText)
        disconnect(FMemoText, &TVMemoText::ViewScrolled, this, nullptr);
    FMemoText = value;
    if (value) {
        connect(value, &TVMemoText::ViewScrolled, this, [this](Qt::Orientations moved) {
            if (moved.testFlag(FScrollType == scrVert ? Qt::Vertical : Qt::Horizontal))
                TVMemoScrollBarAccessible::SendValue(*this);
        });
        Invalidate();
    }
}

TVMemoText* TVMemoScrollBar::ScrolledMemo() const
{
    // Context numbers start at 0; a negative one names no text to measure.
    return FLinesContext >= 0 ? FMemoText.data() : nullptr;
}

std::int32_t TVMemoScrollBar::TextSize(TVText& text) const
{
    if (FLinesContext >= text.ContextCount())
        return 0;
    return FScrollType == scrVert ? text.Count(FLinesContext) : text.TextWidth(FLinesContext);
}

void TVMemoScrollBar::Paint()
{
    BuildShapeIfStale();
    Canvas().Brush.Style = bsSolid;
    Canvas().Brush.Color = Color();
    Canvas().FillRect(0, 0, Width(), Height());
}

void TVMemoScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    MouseYStart = y;
    MouseXStart = x;
    OfsStart = true;
    TVShapedPanel::MouseDown(button, shift, x, y);
}

void TVMemoScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    OfsStart = false;
    TVShapedPanel::MouseUp(button, shift, x, y);
}

void TVMemoScrollBar::MouseMove(TShiftState shift, int x, int y)
{
    const TAccessibleChangeNotice<TVMemoScrollBarAccessible> notice(*this);
    TVMemoText* memo = ScrolledMemo();
    if (!OfsStart || !memo)
        return;
    TVText& text = *memo->FText;
    if (FScrollType == scrVert)
        DragStep(text.VCursor.WY, MouseYStart, y, TextSize(text), memo->ClHeight(), Height());
    else
        DragStep(text.VCursor.WX, MouseXStart, x, TextSize(text), memo->ClWidth(), Width());
    memo->Invalidate();
    TVShapedPanel::MouseMove(shift, x, y);
}

void TVMemoScrollBar::MouseEnter()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseEnter();
    if (guard.Destroyed())
        return;
    SetColor(FScrollActColor);
    Invalidate();
}

void TVMemoScrollBar::MouseLeave()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseLeave();
    if (guard.Destroyed())
        return;
    SetColor(FScrollColor);
    Invalidate();
}

bool TVMemoScrollBar::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    const TAccessibleChangeNotice<TVMemoScrollBarAccessible> notice(*this);
    if (TVMemoText* memo = ScrolledMemo()) {
        TVText& text = *memo->FText;
        if (FScrollType == scrVert)
            WheelStep(text.VCursor.WY, wheelDelta, TextSize(text), memo->ClHeight());
        else
            WheelStep(text.VCursor.WX, wheelDelta, TextSize(text), memo->ClWidth());
        memo->Invalidate();
    }
    return TVShapedPanel::DoMouseWheel(shift, wheelDelta, mousePos);
}
