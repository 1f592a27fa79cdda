#include "vtree.h"

#include <algorithm>
#include <climits>

#include "AccessibleFactory.h"
#include "AccessibleItemsReplaced.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TBitmap.h"
#include "TAccessibleChangeNotice.h"
#include "TDestroyGuard.h"
#include "TVTreeAccessible.h"
#include "VirtualKeys.h"

TVTree::TVTree(TComponent* owner) : TVShapedPanel(owner, NegativeRadii::Accept)
{
    InstallAccessibleFactory<TVTree, TVTreeAccessible>();
    // Streaming and the property grids find the selected node's type by name.
    qRegisterMetaType<TVTreeNode*>();
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    SetBounds(Left(), Top(), 200, 120);
    SetBevelOuter(bvSpace);
    SetColor(clDefault);
    Canvas().Font().SetColor(clBlack);
}

TVTreeNode* TVTree::AddNode(TVTreeNode* upNode, std::string nodeText)
{
    return FModel.AddNode(upNode, std::move(nodeText));
}

// The rows shown change even when the top row stays, so this always repaints.
void TVTree::Refresh()
{
    FModel.Refresh();
    SendItemsReplaced(this);
    Invalidate();
}

// Computed wide and clamped: nothing bounds LineHeightCorrect.
int TVTree::LineHeight()
{
    return ClampAdd(Canvas().TextHeight(QStringLiteral("0")), FLineHeightCorrect);
}

int TVTree::RowHeight()
{
    const std::int64_t height = std::int64_t(Canvas().TextHeight(QStringLiteral("0"))) + 2 * std::int64_t(FLineHeightCorrect);
    return int(std::clamp<std::int64_t>(height, 1, INT_MAX));
}

int TVTree::Page()
{
    return Height() / RowHeight();
}

int TVTree::StripLeft() const
{
    return ClampSub(Width(), FScrollWidth);
}

int TVTree::KeepInView(int selected, int top)
{
    const int page = Page();
    if (selected - top >= page)
        top = selected - page + 1;
    if (selected < top)
        top = selected;
    return top;
}

void TVTree::PaintNow()
{
    // Painting at once also answers the repaint a change asks for.
    Repaint();
}

template <typename T>
void TVTree::SetAndPaint(T& field, const T& value)
{
    if (StoreIfChanged(field, value))
        PaintNow();
}

void TVTree::SetBorderColor(TGraphicsColor value)
{
    SetAndPaint(FBorderColor, value);
}

void TVTree::SetCursorColor(TGraphicsColor value)
{
    SetAndPaint(FCursorColor, value);
}

void TVTree::SetScrollColor(TGraphicsColor value)
{
    SetAndPaint(FScrollColor, value);
}

void TVTree::SetCcrollWidth(int value)
{
    SetAndPaint(FScrollWidth, value);
}

void TVTree::SetSelectColor(TGraphicsColor value)
{
    SetAndPaint(FSelectColor, value);
}

void TVTree::SetImageList(TImageList* value)
{
    if (FImageList == value)
        return;
    FImageList = value;
    PaintNow();
}

void TVTree::SetLineHeightCorrect(int value)
{
    SetAndPaint(FLineHeightCorrect, value);
}

void TVTree::SetAutoRefresh(bool value)
{
    if (StoreIfChanged(FAutoRefresh, value) && value)
        Refresh();
}

void TVTree::SetLevelOffset(int value)
{
    SetAndPaint(FLevelOffset, value);
}

void TVTree::SetXOffset(int value)
{
    SetAndPaint(FXOffset, value);
}

void TVTree::SetImgNegOffset(int value)
{
    SetAndPaint(FImgNegOffset, value);
}

void TVTree::SetSelectedNode(TVTreeNode* value)
{
    const TAccessibleChangeNotice<TVTreeAccessible> notice(*this);
    if (!FModel.SetSelectedNode(value))
        return;
    const TDestroyGuard guard(this);
    if (value)
        FOnSelect(this);
    if (!guard.Destroyed())
        PaintNow();
}

void TVTree::SelectPosition(int position)
{
    if (!FModel.SelectPosition(position))
        return;
    const TDestroyGuard guard(this);
    if (FModel.SelectedNode())
        FOnSelect(this);
    if (!guard.Destroyed())
        PaintNow();
}

void TVTree::Paint()
{
    BuildShapeIfStale();

    TCanvas& canvas = Canvas();
    const int width = Width();
    const int height = Height();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(0, 0, width, height);

    if (FModel.FirstVisibleNode()) {
        const int count = FModel.Count();
        const int top = FModel.TopPosition().value_or(count - 1);
        const int rowHeight = RowHeight();
        // The rows painted are counted in line heights, not row heights.
        const int rows = height / std::max(LineHeight(), 1);
        for (int j = 0; j <= rows && top + j < count; ++j)
            PaintRow(canvas, *FModel.At(top + j), j * rowHeight, rowHeight);
    }

    const int stripLeft = StripLeft();
    canvas.Brush.Color = FScrollColor;
    canvas.FillRect(stripLeft, 0, width - 1, height);

    canvas.Pen.Color = FBorderColor;
    canvas.Line(stripLeft, 0, stripLeft, height);
    canvas.Line(0, height - 1, width - 1, height - 1);
    canvas.Line(0, 0, 0, height - 1);
    canvas.Line(width - 1, 0, width - 1, height - 1);
    canvas.Line(0, 0, width - 1, 0);
}

void TVTree::PaintRow(TCanvas& canvas, const TVTreeNode& node, int rowTop, int rowHeight)
{
    // Selection wins over hover; the hover band ignores the pointer's x.
    if (&node == FModel.SelectedNode())
        canvas.Brush.Color = FSelectColor;
    else if (rowTop < FMouseY && FMouseY < rowTop + rowHeight - 1)
        canvas.Brush.Color = FCursorColor;
    else
        canvas.Brush.Color = Color();
    canvas.FillRect(0, rowTop, Width() - 2, rowTop + rowHeight);

    const int textX = ClampAdd(ClampMul(node.LevelNum, FLevelOffset), FXOffset);
    if (FImageList)
        PaintImage(canvas, node, textX, rowTop, rowHeight);
    // The brush still holds the row's colour, so the text cell blends in.
    canvas.TextOut(textX, rowTop + FLineHeightCorrect / 2, node.NodeText);
}

void TVTree::PaintImage(TCanvas& canvas, const TVTreeNode& node, int textX, int rowTop, int rowHeight)
{
    const int index = node.Expanded ? node.ImgExpandIndex : node.ImgIndex;
    if (index < 0 || index >= FImageList->Count())
        return;
    TBitmap image;
    FImageList->GetBitmap(index, image);
    const int imageWidth = image.Width();
    const int imageHeight = image.Height();
    // The image ends ImgNegOffset pixels before the text; pushed against the
    // left edge, it is squeezed into what is left.
    int left = ClampSub(textX, imageWidth);
    if (left < 0)
        left = 1;
    const int top = ClampAdd(rowTop, (rowHeight - imageHeight) / 2);
    canvas.CopyRect(Rect(ClampSub(left, FImgNegOffset), top, ClampSub(textX, FImgNegOffset), ClampAdd(top, imageHeight)),
        image.Canvas(), Rect(0, 0, imageWidth, imageHeight));
}

void TVTree::MouseMove(TShiftState shift, int x, int y)
{
    FMouseX = x;
    FMouseY = y;
    if (x > StripLeft() && FOfsStart && FModel.Count() > 0)
        DragStrip(y);
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseMove(shift, x, y);
    // The hover row follows the pointer.
    if (!guard.Destroyed())
        Invalidate();
}

void TVTree::DragStrip(int y)
{
    const int count = FModel.Count();
    const int range = count - Page();  // the largest useful top position
    if (range <= 0) {
        FModel.SetFirstVisiblePosition(0);
        return;
    }
    // Dragging over half the control's height runs through the whole range;
    // what is left of a step counts at the next move.
    const int step = std::max(Height() / (2 * range), 1);
    const int shift = (y - FMouseYStart) / step;
    // With no node at the top, the drag counts from just past the last one.
    const int top = std::min(std::clamp(FModel.TopPosition().value_or(count) + shift, 0, range), count - 1);
    FModel.SetFirstVisiblePosition(top);
    if (shift != 0)
        FMouseYStart += step * shift;
}

void TVTree::MouseLeave()
{
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseLeave();
    if (guard.Destroyed())
        return;
    FMouseY = -1;
    Invalidate();
}

void TVTree::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (x > StripLeft() && !FOfsStart) {
        FMouseYStart = y;
        FOfsStart = true;
    }
    SetFocus();
    TVShapedPanel::MouseDown(button, shift, x, y);
}

// A click counts only when released where the last move was seen. The first
// click on a row selects it; the next one expands or collapses it, or, on a
// leaf, reports OnClick.
void TVTree::MouseUp(TMouseButton button, TShiftState, int x, int y)
{
    const TAccessibleChangeNotice<TVTreeAccessible> notice(*this);
    FOfsStart = false;
    if (x == FMouseX && y == FMouseY && x < StripLeft()) {
        const int count = FModel.Count();
        const int position = FMouseY / RowHeight() + FModel.TopPosition().value_or(count - 1);
        if (position < 0 || position >= count)
            return;
        TVTreeNode* node = FModel.At(position);
        const TDestroyGuard guard(this);
        if (button == mbLeft) {
            if (node != FModel.SelectedNode()) {
                FModel.SelectPosition(position);
                FOnSelect(this);
            } else if (!node->SubItem.empty()) {
                node->Expanded = !node->Expanded;
                Refresh();
            } else {
                FOnClick(this);
            }
        } else if (button == mbRight) {
            FModel.SelectPosition(position);
            FOnRightClick(this);
        }
        if (guard.Destroyed())
            return;
    }
    Invalidate();
}

// One node per wheel message, whatever its size.
bool TVTree::DoMouseWheel(TShiftState shift, int wheelDelta, TPoint mousePos)
{
    const TAccessibleChangeNotice<TVTreeAccessible> notice(*this);
    const int count = FModel.Count();
    if (count > 0) {
        int top = FModel.TopPosition().value_or(count - 1);
        int selected = 0;
        if (!FModel.SelectedNode()) {
            // The first turn only selects, and reports nothing.
            FModel.SelectPosition(0);
        } else {
            selected = FModel.SelectedPosition().value_or(count - 1) + (wheelDelta < 0 ? 1 : -1);
            selected = std::clamp(selected, 0, count - 1);
        }
        top = KeepInView(selected, top);
        const TDestroyGuard guard(this);
        SelectPosition(selected);
        if (guard.Destroyed())
            return true;
        FModel.SetFirstVisiblePosition(top);
        Invalidate();
    }
    return TVShapedPanel::DoMouseWheel(shift, wheelDelta, mousePos);
}

// Every key, handled or not, ends by keeping the selection in view, so even
// an unhandled key selects the first node when nothing is selected.
void TVTree::KeyDown(std::uint16_t& key, TShiftState shift)
{
    const TAccessibleChangeNotice<TVTreeAccessible> notice(*this);
    const TDestroyGuard guard(this);
    TVShapedPanel::KeyDown(key, shift);
    if (guard.Destroyed())
        return;
    const int count = FModel.Count();
    if (count == 0)
        return;
    // A top or selected node that is not visible counts as the last row.
    int top = FModel.TopPosition().value_or(count - 1);
    int selected = FModel.SelectedNode() ? FModel.SelectedPosition().value_or(count - 1) : 0;

    switch (key) {
    case VK_RETURN: {
        TVTreeNode* node = FModel.At(selected);
        if (!node->SubItem.empty()) {
            node->Expanded = !node->Expanded;
            Refresh();
        }
        FOnClick(this);
        key = 0;
        if (guard.Destroyed())
            return;
        break;
    }
    case VK_ESCAPE: {
        TVTreeNode* node = FModel.At(selected);
        if (!node->SubItem.empty()) {
            node->Expanded = false;
            Refresh();
        }
        key = 0;
        break;
    }
    case VK_LEFT:
    case VK_UP:
        if (selected > 0)
            --selected;
        key = 0;
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (selected < count - 1)
            ++selected;
        key = 0;
        break;
    default:
        break;
    }

    top = KeepInView(selected, top);
    SelectPosition(selected);
    if (guard.Destroyed())
        return;
    FModel.SetFirstVisiblePosition(top);
    Invalidate();
}
