#pragma once

#include <QPointer>
#include <cstdint>
#include <string>

#include "TImageList.h"
#include "TVShapedPanel.h"
#include "TVTreeModel.h"
#include "TVTreeNode.h"

// A tree view drawn entirely by itself: the visible nodes as rows of equal
// height from the node in the top row, each indented by its depth with its
// image (chosen by its expanded state) before its text, the selected and the
// hovered row coloured, and a plain strip along the right edge that scrolls
// when dragged. The wheel and the arrow keys move the selection and keep it
// in view; a second click on the selected node, Enter and Escape expand and
// collapse.
//
// The tree owns its nodes; the image list is only referenced.
class TVTree : public TVShapedPanel {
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
    Q_PROPERTY(TGraphicsColor Color READ Color WRITE SetColor)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TImageList* ImageList READ ImageList WRITE SetImageList)
    Q_PROPERTY(int LineHeightCorrect READ LineHeightCorrect WRITE SetLineHeightCorrect)
    Q_PROPERTY(bool AutoRefresh READ AutoRefresh WRITE SetAutoRefresh)
    Q_PROPERTY(int LevelOffset READ LevelOffset WRITE SetLevelOffset)
    Q_PROPERTY(int XOffset READ XOffset WRITE SetXOffset)
    Q_PROPERTY(int ImgNegOffset READ ImgNegOffset WRITE SetImgNegOffset)
    Q_PROPERTY(TVTreeNode* SelectedNode READ SelectedNode WRITE SetSelectedNode)
    Q_PROPERTY(int AngleRoundX READ AngleRoundX WRITE SetAngleRoundX)
    Q_PROPERTY(int AngleRoundY READ AngleRoundY WRITE SetAngleRoundY)
    Q_PROPERTY(bool AngleRoundLeftTop READ AngleRoundLeftTop WRITE SetAngleRoundLeftTop)
    Q_PROPERTY(bool AngleRoundLeftBottom READ AngleRoundLeftBottom WRITE SetAngleRoundLeftBottom)
    Q_PROPERTY(bool AngleRoundRightTop READ AngleRoundRightTop WRITE SetAngleRoundRightTop)
    Q_PROPERTY(bool AngleRoundRightBottom READ AngleRoundRightBottom WRITE SetAngleRoundRightBottom)
    Q_PROPERTY(TNotifyEvent OnSelect READ OnSelect WRITE SetOnSelect)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnRightClick READ OnRightClick WRITE SetOnRightClick)

public:
    explicit TVTree(TComponent* owner);

    // Makes a node under `upNode` (none for a root; otherwise a node of this
    // tree) and appends it to its parent's children or to the roots. Shows
    // only after the next Refresh.
    TVTreeNode* AddNode(TVTreeNode* upNode, std::string nodeText);
    // Rebuilds the list of visible nodes after nodes were added or expanded
    // or collapsed, keeping the top row when it is still visible.
    void Refresh();
    // The root nodes in insertion order.
    const TVTreeModel::TNodeList& TreeArr() const { return FModel.TreeArr(); }
    // The visible-node list, the top row and the selection.
    const TVTreeModel& Model() const { return FModel; }

    // The text height of the font plus LineHeightCorrect. Rows are spaced
    // LineHeightCorrect further apart.
    int LineHeight();
    // Spacing of the rows (LineHeight plus LineHeightCorrect), at least one
    // pixel however negative LineHeightCorrect is.
    int RowHeight();

    TGraphicsColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TGraphicsColor value);
    TGraphicsColor CursorColor() const { return FCursorColor; }
    void SetCursorColor(TGraphicsColor value);
    TGraphicsColor ScrollColor() const { return FScrollColor; }
    void SetScrollColor(TGraphicsColor value);
    int ScrollWidth() const { return FScrollWidth; }
    void SetCcrollWidth(int value);
    TGraphicsColor SelectColor() const { return FSelectColor; }
    void SetSelectColor(TGraphicsColor value);
    TImageList* ImageList() const { return FImageList; }
    void SetImageList(TImageList* value);
    int LineHeightCorrect() const { return FLineHeightCorrect; }
    void SetLineHeightCorrect(int value);
    bool AutoRefresh() const { return FAutoRefresh; }
    // Turning it on refreshes once.
    void SetAutoRefresh(bool value);
    int LevelOffset() const { return FLevelOffset; }
    void SetLevelOffset(int value);
    int XOffset() const { return FXOffset; }
    void SetXOffset(int value);
    int ImgNegOffset() const { return FImgNegOffset; }
    void SetImgNegOffset(int value);
    TVTreeNode* SelectedNode() const { return FModel.SelectedNode(); }
    // Any node of this tree, visible or not, or none; OnSelect fires when
    // another node becomes selected.
    void SetSelectedNode(TVTreeNode* value);

    TNotifyEvent OnSelect() const { return FOnSelect; }
    void SetOnSelect(const TNotifyEvent& value) { FOnSelect = value; }
    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }
    TNotifyEvent OnRightClick() const { return FOnRightClick; }
    void SetOnRightClick(const TNotifyEvent& value) { FOnRightClick = value; }

protected:
    void Paint() override;
    void MouseMove(ClassLib::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y) override;
    bool DoMouseWheel(ClassLib::TShiftState shift, int wheelDelta, TPoint mousePos) override;
    void KeyDown(std::uint16_t& key, ClassLib::TShiftState shift) override;

private:
    // Rows that count as visible for scrolling.
    int Page();
    // Where the scroll strip begins; a strip wider than the control starts
    // left of it, one of negative width right of it.
    int StripLeft() const;
    // The top position that shows the row at `selected`, starting from `top`.
    int KeepInView(int selected, int top);
    // Selects the node at `position` (none outside the list), firing
    // OnSelect and painting when the selection changes.
    void SelectPosition(int position);
    void DragStrip(int y);
    void PaintRow(TCanvas& canvas, const TVTreeNode& node, int rowTop, int rowHeight);
    void PaintImage(TCanvas& canvas, const TVTreeNode& node, int textX, int rowTop, int rowHeight);
    // Setters paint at once.
    void PaintNow();
    template <typename T>
    void SetAndPaint(T& field, const T& value);

    TVTreeModel FModel;
    int FMouseX = 0;
    int FMouseY = 0;  // -1 while the pointer is outside
    int FMouseYStart = 0;  // where the current drag step is measured from
    bool FOfsStart = false;  // a drag on the strip is under way
    QPointer<TImageList> FImageList;
    TGraphicsColor FBorderColor = clBlack;
    TGraphicsColor FCursorColor = clYellow;
    TGraphicsColor FScrollColor = clRed;
    int FScrollWidth = 25;
    TGraphicsColor FSelectColor = clGreen;
    bool FAutoRefresh = false;
    int FImgNegOffset = 2;
    int FLevelOffset = 25;
    int FLineHeightCorrect = 0;
    TNotifyEvent FOnClick;
    TNotifyEvent FOnRightClick;
    TNotifyEvent FOnSelect;
    int FXOffset = 32;
};
