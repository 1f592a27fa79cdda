#include "vcombobox.h"

#include "AccessibleFactory.h"
#include "ClampedMath.h"
#include "StoreIfChanged.h"
#include "TAccessibleChangeNotice.h"
#include "TDestroyGuard.h"
#include "TVComboBoxAccessible.h"

TVComboBox::TVComboBox(TComponent* owner)
    : TVShapedPanel(owner, NegativeRadii::Accept),
      FListParent(qobject_cast<TWinControl*>(owner)),
      FOutsidePress(new TOutsidePressWatch([this] { VListBox1->Hide(); }, this))
{
    InstallAccessibleFactory<TVComboBox, TVComboBoxAccessible>();
    if (auto* parent = qobject_cast<QWidget*>(owner))
        SetParent(parent);
    SetBounds(Left(), Top(), 200, 30);
    SetBevelOuter(bvSpace);
    SetColor(clDefault);
    Canvas().Font().SetColor(clBlack);
}

TVComboBox::~TVComboBox()
{
    // The list lies on another window, which would keep it, with its handlers
    // aimed at this box. One of its own handlers may be what destroys the
    // box, so it is freed once that handler has returned.
    if (VListBox1) {
        VListBox1->Hide();
        VListBox1->deleteLater();
    }
}

void TVComboBox::SetBorderColor(TGraphicsColor value)
{
    if (StoreIfChanged(_BorderColor, value))
        Invalidate();
}

void TVComboBox::SetTextAlign(TAlignment value)
{
    if (StoreIfChanged(_TextAlign, value))
        Invalidate();
}

void TVComboBox::SetSelectColor(TGraphicsColor value)
{
    if (StoreIfChanged(_SelectColor, value))
        Invalidate();
}

void TVComboBox::SetItemIndex(int value)
{
    const TAccessibleChangeNotice<TVComboBoxAccessible> notice(*this);
    _ItemIndex = value;
    Invalidate();
}

void TVComboBox::SetItems(const TStringList& value)
{
    const TAccessibleChangeNotice<TVComboBoxAccessible> notice(*this);
    if (&value != &_Items)
        _Items.Assign(value);
}

QString TVComboBox::ShownText() const
{
    const bool chosen = _ItemIndex >= 0 && _ItemIndex < _Items.Count();
    return chosen ? QString::fromStdString(_Items[_ItemIndex]) : QStringLiteral("---");
}

void TVComboBox::Paint()
{
    BuildShapeIfStale();

    TCanvas& canvas = Canvas();
    canvas.Brush.Color = Color();
    canvas.Brush.Style = bsSolid;
    canvas.Pen.Color = _BorderColor;
    canvas.Rectangle(0, 0, Width(), Height());

    const QString text = ShownText();
    int x = 5;
    if (_TextAlign == taRightJustify)
        x = Width() - canvas.TextWidth(text) - 5;
    else if (_TextAlign == taCenter)
        x = (Width() - canvas.TextWidth(text)) / 2;
    canvas.TextOut(x, (Height() - canvas.TextHeight(text)) / 2, text);
}

void TVComboBox::Click()
{
    ToggleList();
    TVShapedPanel::Click();
}

void TVComboBox::ToggleList()
{
    if (SkipList) {
        SkipList = false;
        if (VListBox1)
            VListBox1->Hide();
    } else {
        OpenList();
    }
}

void TVComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == mbLeft)
        SecondPressOfDouble = shift.testFlag(ssDouble);
    TVShapedPanel::MouseDown(button, shift, x, y);
}

void TVComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    const bool secondClick = button == mbLeft && SecondPressOfDouble && IsOnBox(x, y);
    if (button == mbLeft)
        SecondPressOfDouble = false;
    const TDestroyGuard guard(this);
    TVShapedPanel::MouseUp(button, shift, x, y);
    // Not through Click: OnClick keeps firing once per double click, as for
    // every control.
    if (secondClick && !guard.Destroyed())
        ToggleList();
}

// As for a click: released on the box, within its rounded shape.
bool TVComboBox::IsOnBox(int x, int y) const
{
    const QPoint at(x, y);
    return rect().contains(at) && (mask().isEmpty() || mask().contains(at));
}

QWidget* TVComboBox::ListParentOrOwnParent() const
{
    if (FListParent)
        return FListParent;
    return parentWidget();
}

void TVComboBox::OpenList()
{
    QWidget* listParent = ListParentOrOwnParent();
    if (!listParent)
        return;
    // The list of the previous opening is hidden and never used again. It is
    // freed once the event that is being handled is done with, in case that
    // came through one of its handlers.
    if (VListBox1)
        VListBox1->deleteLater();

    auto* list = new TVListBox(this);
    VListBox1 = list;
    list->SetParent(listParent);
    list->SetBorderColor(_BorderColor);
    list->SetCursorColor(_CursorColor);
    list->SetSelectColor(_SelectColor);
    list->SetColor(_ListColor);
    list->SetScrollColor(_ScrollColor);
    list->SetCcrollWidth(_ScrollWidth);
    list->SetFont(Font());
    list->SetTextAlign(_ListAlign);
    list->SetLineHeightCorrect(_LineHeightCorrect);

    // Directly below the box, however deep the box lies inside ListParent.
    const QPoint below(0, Height());
    const QPoint at = listParent->isAncestorOf(this) ? mapTo(listParent, below)
                                                     : listParent->mapFromGlobal(mapToGlobal(below));
    // However many rows are asked for, the list is at most as tall as a
    // control can be.
    list->SetBounds(at.x(), at.y(), Width(), ClampMul(list->LineHeight(), _ListLinesCount));

    list->SetItems(_Items);
    list->SetItemIndex(_ItemIndex);
    const QPointer<TVComboBox> self(this);
    list->SetOnSelect(TNotifyEvent([self](TObject* sender) {
        if (self)
            self->OnSelectItem(sender);
    }));
    list->SetOnHide(TNotifyEvent([self](TObject* sender) {
        if (self)
            self->ListHide(sender);
    }));
    list->LostFocusHide = true;

    list->Show();
    list->BringToFront();
    list->SetFocus();
    SkipList = true;
    FOutsidePress->Start(list, this);
}

void TVComboBox::OnSelectItem(TObject*)
{
    const TAccessibleChangeNotice<TVComboBoxAccessible> notice(*this);
    // Taken as it is: -1, or past the items after a click below the last row.
    _ItemIndex = VListBox1->ItemIndex();
    VListBox1->Hide();
    const TDestroyGuard guard(this);
    FOnSelect(this);
    if (!guard.Destroyed())
        Invalidate();
}

void TVComboBox::ListHide(TObject*)
{
    SkipList = false;
    if (VListBox1)
        VListBox1->Hide();
}

void TVComboBox::MouseMove(TShiftState shift, int x, int y)
{
    // Catches up with a list that closed by itself.
    SkipList = VListBox1 && VListBox1->Visible();
    TVShapedPanel::MouseMove(shift, x, y);
}
