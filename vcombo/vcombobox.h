#pragma once

#include <QPointer>

#include "OutsidePressWatch.h"
#include "TStringListMeta.h"
#include "TVShapedPanel.h"
#include "vlistbox.h"

// A closed box showing the chosen item; a click on it opens a fresh list box
// directly below it, on a window of the caller's choosing (ListParent), so
// the list can reach outside a small container. Enter or a left click on a
// row of the list takes that item and fires Onselect; Escape, a click on the
// box, a press anywhere else or the list losing the focus close the list
// without choosing. The whole box is the button: no arrow, no hover look.
class TVComboBox : public TVShapedPanel {
    Q_OBJECT
    Q_PROPERTY(ClassLib::TAlign Align READ Align WRITE SetAlign)
    Q_CLASSINFO("Default Align", "alNone")
    Q_PROPERTY(ClassLib::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_CLASSINFO("Default Anchors", "[akTop, akLeft]")
    Q_PROPERTY(TWinControl* ListParent READ ListParent WRITE SetListParent)
    Q_PROPERTY(TGraphicsColor BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(TGraphicsColor CursorColor READ CursorColor WRITE SetCursorColor)
    Q_PROPERTY(TGraphicsColor ScrollColor READ ScrollColor WRITE SetScrollColor)
    Q_PROPERTY(int ScrollWidth READ ScrollWidth WRITE SetScrollWidth)
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TGraphicsColor ListColor READ ListColor WRITE SetListColor)
    Q_PROPERTY(ClassLib::TAlignment ListAlign READ ListAlign WRITE SetListAlign)
    Q_PROPERTY(int ListLinesCount READ ListLinesCount WRITE SetListLinesCount)
    Q_PROPERTY(ClassLib::TAlignment TextAlign READ TextAlign WRITE SetTextAlign)
    Q_PROPERTY(TStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int LineHeightCorrect READ LineHeightCorrect WRITE SetLineHeightCorrect)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE SetItemIndex)
    Q_PROPERTY(TGraphicsColor SelectColor READ SelectColor WRITE SetSelectColor)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TNotifyEvent Onselect READ Onselect WRITE SetOnSelect)

public:
    explicit TVComboBox(TComponent* owner);
    ~TVComboBox() override;

    // The window the list opens on; the owner at first. Not owned: when it is
    // gone, the list opens on the box's own parent.
    TWinControl* ListParent() const { return FListParent; }
    void SetListParent(TWinControl* value) { FListParent = value; }
    TGraphicsColor BorderColor() const { return _BorderColor; }
    void SetBorderColor(TGraphicsColor value);
    ClassLib::TAlignment TextAlign() const { return _TextAlign; }
    void SetTextAlign(ClassLib::TAlignment value);
    TGraphicsColor SelectColor() const { return _SelectColor; }
    void SetSelectColor(TGraphicsColor value);
    // Not range-checked: an index outside the items shows "---".
    int ItemIndex() const { return _ItemIndex; }
    void SetItemIndex(int value);

    // What the list is opened with; an open list keeps what it was given.
    TGraphicsColor CursorColor() const { return _CursorColor; }
    void SetCursorColor(TGraphicsColor value) { _CursorColor = value; }
    TGraphicsColor ScrollColor() const { return _ScrollColor; }
    void SetScrollColor(TGraphicsColor value) { _ScrollColor = value; }
    int ScrollWidth() const { return _ScrollWidth; }
    void SetScrollWidth(int value) { _ScrollWidth = value; }
    TGraphicsColor ListColor() const { return _ListColor; }
    void SetListColor(TGraphicsColor value) { _ListColor = value; }
    ClassLib::TAlignment ListAlign() const { return _ListAlign; }
    void SetListAlign(ClassLib::TAlignment value) { _ListAlign = value; }
    // The list's height in rows, however many items there are; a list
    // taller than a control can be is as tall as one can be
    // (TWinControl::MaxSize).
    int ListLinesCount() const { return _ListLinesCount; }
    void SetListLinesCount(int value) { _ListLinesCount = value; }
    int LineHeightCorrect() const { return _LineHeightCorrect; }
    void SetLineHeightCorrect(int value) { _LineHeightCorrect = value; }
    // Copies the content and repaints nothing.
    const TStringList& Items() const { return _Items; }
    void SetItems(const TStringList& value);

    TNotifyEvent Onselect() const { return FOnSelect; }
    void SetOnSelect(const TNotifyEvent& value) { FOnSelect = value; }

    // What the box shows: the chosen item, or "---" when none is chosen.
    QString ShownText() const;

    // The list of the latest opening; none before the first, or once the
    // window it lay on is gone.
    TVListBox* DropDownList() const { return VListBox1; }

protected:
    void Paint() override;
    // Opens a new list, or closes the open one.
    void Click() override;
    // The class library makes one click of a double click; the box takes
    // the second press and its release as one more, so quick clicks open and
    // close the list as many times as they are clicks.
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseMove(ClassLib::TShiftState shift, int x, int y) override;

private:
    void ToggleList();
    bool IsOnBox(int x, int y) const;
    void OpenList();
    QWidget* ListParentOrOwnParent() const;
    // The list's handlers.
    void OnSelectItem(TObject* sender);
    void ListHide(TObject* sender);

    QPointer<TWinControl> FListParent;
    TNotifyEvent FOnSelect;
    TGraphicsColor _BorderColor = clBlack;
    TGraphicsColor _CursorColor = clYellow;
    int _ItemIndex = -1;
    TStringList _Items;
    int _LineHeightCorrect = 2;
    ClassLib::TAlignment _ListAlign = taLeftJustify;
    TGraphicsColor _ListColor = clDefault;
    int _ListLinesCount = 5;
    TGraphicsColor _ScrollColor = clRed;
    int _ScrollWidth = 10;
    TGraphicsColor _SelectColor = clGreen;
    ClassLib::TAlignment _TextAlign = taCenter;
    QPointer<TVListBox> VListBox1;
    // The list is taken to be open, so the next click closes it. It may stay
    // set after the list closed by itself, until the pointer moves over the
    // box again.
    bool SkipList = false;
    // The left button went down as the second press of a double click.
    bool SecondPressOfDouble = false;
    TOutsidePressWatch* FOutsidePress;
};
