#include "vlistbox.h"

#include <QFontMetrics>

#include "AccessibleFactory.h"
#include "AccessibleItemsReplaced.h"
#include "ListNavigation.h"
#include "StoreIfChanged.h"
#include "TAccessibleChangeNotice.h"
#include "TDestroyGuard.h"
#include "TVListBoxAccessible.h"
#include "VirtualKeys.h"

TVListBox::TVListBox(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept)
{
    InstallAccessibleFactory<TVListBox, TVListBoxAccessible>();
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    SetBounds(Left(), Top(), 200, 120);
    SetBevelOuter(bvSpace);
    SetColor(clDefault);
    Canvas().Font().SetColor(clBlack);
}

void TVListBox::SetBorderColor(TGraphicsColor value)
{
    if (StoreIfChanged(_BorderColor, value))
        Invalidate();
}

void TVListBox::SetScrollColor(TGraphicsColor value)
{
    if (StoreIfChanged(_ScrollColor, value))
        Invalidate();
}

void TVListBox::SetCcrollWidth(int value)
{
    if (StoreIfChanged(_ScrollWidth, value))
        Invalidate();
}

void TVListBox::SetSelectColor(TGraphicsColor value)
{
    if (StoreIfChanged(_SelectColor, value))
        Invalidate();
}

void TVListBox::SetLineHeightCorrect(int value)
{
    if (StoreIfChanged(_LineHeightCorrect, value))
        Invalidate();
}

void TVListBox::SetTextOfs(int value)
{
    if (StoreIfChanged(_TextOfs, value))
        Invalidate();
}

void TVListBox::SetTextAlign(TAlignment value)
{
    if (StoreIfChanged(_TextAlign, value))
        Invalidate();
}

void TVListBox::SetItems(const TStringList& value)
{
    if (&value == &_Items)
        return;
    _Items.Assign(value);
    SendItemsReplaced(this);
    // Fewer items may end above the top row: scroll back, as the wheel
    // stops, so that the last item is on the last whole row.
    ScrollTo(std::min(ItemOfs, _Items.Count() - Page()));
    Invalidate();
}

void TVListBox::SetItemIndex(int value)
{
    const TAccessibleChangeNotice<TVListBoxAccessible> notice(*this);
    if (value == _ItemIndex || value >= _Items.Count())
        return;
    _ItemIndex = value;
    const int page = Page();
    int offset = ItemOfs;
    if (_ItemIndex + 1 > page + offset)
        offset = _ItemIndex - page + 1;
    if (_ItemIndex < offset)
        offset = _ItemIndex;
    ScrollTo(offset);
    Invalidate();
}

void TVListBox::SetOnSelect(const TNotifyEvent& value)
{
    StoreIfChanged(FOnSelect, value);
}

void TVListBox::SetOnHide(const TNotifyEvent& value)
{
    StoreIfChanged(FOnHide, value);
}

int TVListBox::LineHeight() const
{
    // Measured on the control's font, which the canvas font copies, so the
    // height is right before the first paint as well.
    const int textHeight = QFontMetrics(Font()->ToQFont()).height();
    return std::max(ClampAdd(textHeight, _LineHeightCorrect), 1);
}

int TVListBox::TextX(const QString& text)
{
    switch (_TextAlign) {
    case taRightJustify:
        return Width() - Canvas().TextWidth(text) - 5;
    case taCenter:
        return (Width() - Canvas().TextWidth(text)) / 2;
    default:
        return _TextOfs;
    }
}

TGraphicsColor TVListBox::RowColor(int row, int lineHeight) const
{
    // The hover band leaves out the row's first pixel line and its last two.
    if (row * lineHeight < MouseY && MouseY < (row + 1) * lineHeight - 1)
        return _CursorColor;
    if (ItemOfs + row == _ItemIndex)
        return _SelectColor;
    return Color();
}

void TVListBox::PaintRow(int row, int lineHeight)
{
    TCanvas& canvas = Canvas();
    const QString text = QString::fromStdString(_Items[ItemOfs + row]);
    canvas.Brush.Color = RowColor(row, lineHeight);
    canvas.FillRect(0, row * lineHeight, Width() - 2, (row + 1) * lineHeight);
    // The brush still holds the row colour, so the text cell blends in.
    canvas.TextOut(TextX(text), row * lineHeight + _LineHeightCorrect / 2, text);
}

void TVListBox::Paint()
{
    BuildShapeIfStale();

    TCanvas& canvas = Canvas();
    const int w = Width();
    const int h = Height();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, w, h);

    // A row that starts exactly at the bottom edge is still painted.
    const int lineHeight = LineHeight();
    for (int row = 0; ItemOfs + row < _Items.Count() && row * lineHeight <= h; ++row)
        PaintRow(row, lineHeight);

    // The one-pixel lines below are filled as rectangles covering the same
    // pixels: the raster engine fills a rectangle several times faster than
    // it strokes a line, which shows in every scroll step.
    //
    // The strip has no thumb: it shows that there is more to scroll and
    // where to drag.
    if (_Items.Count() > h / lineHeight) {
        const int stripLeft = StripLeft();
        canvas.Brush.Color = _ScrollColor;
        canvas.FillRect(stripLeft, 0, w, h);
        canvas.Brush.Color = _BorderColor;
        canvas.FillRect(stripLeft, 0, ClampAdd(stripLeft, 1), h + 1);
    }

    canvas.Brush.Color = _BorderColor;
    canvas.FillRect(0, 0, w, 1);
    canvas.FillRect(0, h - 1, w, h);
    canvas.FillRect(0, 0, 1, h);
    canvas.FillRect(w - 1, 0, w, h);
}

void TVListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Any button starts a drag on the strip.
    if (OnStrip(x) && !OfsStart) {
        MouseYStart = y;
        OfsStart = true;
    }
    SetFocus();
    TVShapedPanel::MouseDown(button, shift, x, y);
}

void TVListBox::MouseMove(TShiftState shift, int x, int y)
{
    MouseX = x;
    MouseY = y;
    if (OnStrip(x) && OfsStart) {
        int range = _Items.Count() - Page();
        if (range == 0)
            range = 1;
        if (range < 0) {
            ScrollTo(0);
        } else {
            // Dragging over half the control's height runs through the whole
            // range; what is left of the movement counts at the next step.
            const int step = int(std::max<std::int64_t>(Height() / (2 * std::int64_t(range)), 1));
            const int rows = (y - MouseYStart) / step;
            ScrollTo(std::min(ItemOfs + rows, range));
            MouseYStart += step * rows;
        }
    }
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseMove(shift, x, y);
    if (!guard.Destroyed())
        Invalidate();
}

void TVListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const TAccessibleChangeNotice<TVListBoxAccessible> notice(*this);
    OfsStart = false;
    // A click selects only where the pointer was last seen; there is no
    // check against the items, so a click below the last one selects past
    // them.
    if (x == MouseX && y == MouseY && OnRows(x) && button == mbLeft) {
        _ItemIndex = MouseY / LineHeight() + ItemOfs;
        Invalidate();
        const TDestroyGuard guard(this);
        FOnSelect(this);
        if (guard.Destroyed())
            return;
    }
    TVShapedPanel::MouseUp(button, shift, x, y);
}

void TVListBox::MouseLeave()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseLeave();
    if (guard.Destroyed())
        return;
    MouseY = -1;
    Invalidate();
}

bool TVListBox::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    // One row per turn, whatever its size; down stops with the last item on
    // the last whole row.
    const int offset = wheelDelta < 0 ? ItemOfs + 1 : ItemOfs - 1;
    ScrollTo(std::min(offset, _Items.Count() - Page()));
    const bool used = TVShapedPanel::DoMouseWheel(shift, wheelDelta, mousePos);
    Invalidate();
    return used;
}

void TVListBox::KeyDown(std::uint16_t& key, TShiftState shift)
{
    const TAccessibleChangeNotice<TVListBoxAccessible> notice(*this);
    const TDestroyGuard guard(this);
    TVShapedPanel::KeyDown(key, shift);
    if (guard.Destroyed())
        return;
    const int page = Page();
    if (key == VK_RETURN)
        FOnSelect(this);
    else if (key == VK_ESCAPE)
        FOnHide(this);
    else
        _ItemIndex = ListNavigation::IndexAfterKey(key, _ItemIndex, _Items.Count(), page);
    if (guard.Destroyed())
        return;
    if (ListNavigation::ConsumesKey(key))
        key = 0;

    // Every key brings the selected item back into view, or the first item
    // when nothing is selected.
    int offset = ItemOfs;
    if (_ItemIndex < offset)
        offset = _ItemIndex;
    if (_ItemIndex - offset + 1 > page)
        offset = _ItemIndex - page + 1;
    ScrollTo(offset);
    Invalidate();
}

void TVListBox::WndProc(TLMessage& message)
{
    if (message.Msg == LM_KILLFOCUS && LostFocusHide) {
        Hide();
        return;
    }
    TVShapedPanel::WndProc(message);
}
