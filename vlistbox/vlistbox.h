#pragma once

#include <QString>
#include <algorithm>

#include "ClampedMath.h"
#include "TStringListMeta.h"
#include "TVShapedPanel.h"

// A list of strings with one selected item, drawn entirely by itself: rows of
// equal height, the row under the pointer and the selected row in their own
// colours, and a plain strip along the right edge, shown when the items do
// not fit, that scrolls the list when dragged. The wheel and the keys scroll
// too. Enter or a left click on a row reports a choice (Onselect), Escape a
// wish to close (OnHide); with LostFocusHide the list hides itself when it
// loses the keyboard focus, which makes it usable as a drop-down list.
class TVListBox : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(TGraphicsColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(TGraphicsColor CursorColor READ CursorColor WRITE SetCursorColor)
    Q_PROPERTY(TGraphicsColor ScrollColor READ ScrollColor WRITE SetScrollColor)
    Q_PROPERTY(int ScrollWidth READ ScrollWidth WRITE SetCcrollWidth)
    Q_PROPERTY(TGraphicsColor SelectColor READ SelectColor WRITE SetSelectColor)
    Q_PROPERTY(int LineHeightCorrect READ LineHeightCorrect WRITE SetLineHeightCorrect)
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int TextOfs READ TextOfs WRITE SetTextOfs)
    Q_PROPERTY(ClassLib::TAlignment TextAlign READ TextAlign WRITE SetTextAlign)
    Q_PROPERTY(TStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TNotifyEvent Onselect READ Onselect WRITE SetOnSelect)
    Q_PROPERTY(TNotifyEvent OnHide READ OnHide WRITE SetOnHide)

public:
    explicit TVListBox(TComponent* owner);

    TGraphicsColor BorderColor() const { return _BorderColor; }
    void SetBorderColor(TGraphicsColor value);
    // Shows at the next repaint.
    TGraphicsColor CursorColor() const { return _CursorColor; }
    void SetCursorColor(TGraphicsColor value) { _CursorColor = value; }
    TGraphicsColor ScrollColor() const { return _ScrollColor; }
    void SetScrollColor(TGraphicsColor value);
    int ScrollWidth() const { return _ScrollWidth; }
    void SetCcrollWidth(int value);
    TGraphicsColor SelectColor() const { return _SelectColor; }
    void SetSelectColor(TGraphicsColor value);
    int LineHeightCorrect() const { return _LineHeightCorrect; }
    void SetLineHeightCorrect(int value);
    // Published for the form description and the grids; never drawn.
    QString Text() const { return Caption(); }
    void SetText(const QString& value) { SetCaption(value); }
    int TextOfs() const { return _TextOfs; }
    void SetTextOfs(int value);
    ClassLib::TAlignment TextAlign() const { return _TextAlign; }
    void SetTextAlign(ClassLib::TAlignment value);

    // Setting copies the content; the caller's list is never kept. The
    // selection stays as it is; the view moves back only as far as needed to
    // keep the last item on the last whole row.
    const TStringList& Items() const { return _Items; }
    void SetItems(const TStringList& value);
    // An index at or past the items is ignored; a negative one clears the
    // selection. The selected item is scrolled into view. Fires nothing.
    int ItemIndex() const { return _ItemIndex; }
    void SetItemIndex(int value);

    TNotifyEvent Onselect() const { return FOnSelect; }
    void SetOnSelect(const TNotifyEvent& value);
    TNotifyEvent OnHide() const { return FOnHide; }
    void SetOnHide(const TNotifyEvent& value);

    // The height of a row: the font's text height plus LineHeightCorrect, and
    // at least one pixel, since the page, the clicked row and the scroll
    // limits are all divided by it; at most the largest int.
    int LineHeight() const;
    // The number of whole rows that fit.
    int Page() const { return Height() / LineHeight(); }
    // The index of the item in the top row.
    int GetItemOfs() const { return ItemOfs; }

    // Hide on losing the keyboard focus.
    bool LostFocusHide = false;

protected:
    void Paint() override;
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseMove(ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    bool DoMouseWheel(ClassLib::TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void KeyDown(std::uint16_t& key, ClassLib::TShiftState shift) override;
    void WndProc(TLMessage& message) override;

private:
    void PaintRow(int row, int lineHeight);
    TGraphicsColor RowColor(int row, int lineHeight) const;
    int TextX(const QString& text);
    // Where the scroll strip begins; a strip wider than the control starts
    // left of it, one of negative width right of it.
    int StripLeft() const { return ClampSub(Width(), _ScrollWidth); }
    // Whether x lies on the scroll strip, and on the rows.
    bool OnStrip(int x) const { return x > StripLeft(); }
    bool OnRows(int x) const { return x < StripLeft(); }
    // The top row never shows less than the first item, so scrolling back
    // down after overshooting the top takes effect at once.
    void ScrollTo(int offset) { ItemOfs = std::max(offset, 0); }

    TNotifyEvent FOnHide;
    TNotifyEvent FOnSelect;
    TGraphicsColor _BorderColor = clBlack;
    TGraphicsColor _CursorColor = clYellow;
    int _ItemIndex = -1;
    int _LineHeightCorrect = 4;
    TGraphicsColor _ScrollColor = clRed;
    int _ScrollWidth = 10;
    TGraphicsColor _SelectColor = clGreen;
    ClassLib::TAlignment _TextAlign = taLeftJustify;
    TStringList _Items;
    // The pointer as last seen moving over the control; MouseY is -1 once it
    // has left, so no row shows the hover colour.
    int MouseX = 0;
    int MouseY = 0;
    int ItemOfs = 0;
    // A drag on the strip: where the current step is measured from.
    int MouseYStart = 0;
    bool OfsStart = false;
    int _TextOfs = 5;
};
