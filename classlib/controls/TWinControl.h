#pragma once

#include <QList>
#include <QPointer>
#include <QRegion>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "ClassLibTypes.h"
#include "ControlEvents.h"
#include "TCanvas.h"
#include "TComposition.h"
#include "TFont.h"
#include "TGraphicsColor.h"

class TBitmap;

// A windowed control: the common base of panels, forms and every custom
// control. It turns Qt's events into the overridable handlers the controls
// implement (Paint, KeyDown with virtual-key codes, UTF8KeyPress, the mouse
// handlers, DoMouseWheel, DoExit, WndProc), which in turn fire the published
// events, and it keeps the class library's geometry, alignment and anchors,
// tab order and parent font.
//
// The owner frees the control; the parent shows it. They are the same for
// most controls, but a control may be owned by a form and shown on a panel.
//
// Mouse: a press calls MouseDown and a release MouseUp, with the button and
// the shift state; a left press and release on the control is a click. A
// double click arrives as
//     press    -> MouseDown
//     release  -> MouseUp, Click
//     press    -> MouseDown with ssDouble in the shift state, then DblClick
//     release  -> MouseUp
// so it makes one Click: a control that toggles on Click (a drop-down that
// opens and closes) is left toggled once. A press moves the keyboard focus
// only when the control asks for it with SetFocus in its MouseDown, so a
// click on a panel or a scroll strip leaves the focus where it is. A wheel
// turn without a vertical part (a horizontal scroll, a tilt) is not handed to
// DoMouseWheel; it goes on to the parent.
//
// Keys go to the focused control: KeyDown with the virtual-key code, then,
// unless the handler consumed the key (set it to 0), UTF8KeyPress once per
// character the key types, control characters included (Escape gives "\x1b",
// Ctrl+letter its control character, Enter "\r"). A key without a code of its
// own that types text arrives as VK_PACKET. Tab and Shift+Tab reach KeyDown
// like any key (VK_TAB, with ssShift for Shift+Tab); left unconsumed, they
// move the focus to the next or previous control in tab order. Tab, with any
// modifiers, and Delete type nothing.
//
// Tab order: a control's windowed children in the order they were placed on
// it, unless TabOrder moved one; Tab visits the children of a container
// right after the container's place. Only tab stops take the focus by Tab.
class TWinControl : public QWidget {
    Q_OBJECT
    // What the class library publishes for every control: its place and
    // its size. The rest is there for code; a class publishes what it uses
    // of it by declaring it again with the same accessors, in the place it
    // lists it.
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_CLASSINFO("Range Left", "-16777215..16777215")
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_CLASSINFO("Range Top", "-16777215..16777215")
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_CLASSINFO("Range Width", "0..16777215")
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_CLASSINFO("Range Height", "0..16777215")

public:
    // The largest width and height Qt gives a widget.
    static constexpr int MaxSize = QWIDGETSIZE_MAX;
    // How far a control may lie from its parent's origin either way, so
    // that a position plus a size always fits an int.
    static constexpr int MaxPosition = QWIDGETSIZE_MAX;

    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    TComponent* Owner() const { return FOwner; }
    QString Name() const { return objectName(); }

    // The control showing this one; setting it shows the control there when
    // it is visible.
    QWidget* Parent() const { return parentWidget(); }
    virtual void SetParent(QWidget* parent);

    int Left() const { return x(); }
    void SetLeft(int value) { SetBounds(value, Top(), Width(), Height()); }
    int Top() const { return y(); }
    void SetTop(int value) { SetBounds(Left(), value, Width(), Height()); }
    int Width() const { return width(); }
    void SetWidth(int value) { SetBounds(Left(), Top(), value, Height()); }
    int Height() const { return height(); }
    void SetHeight(int value) { SetBounds(Left(), Top(), Width(), value); }
    // A size beyond 0 … MaxSize or a position beyond ±MaxPosition is taken
    // as the nearest one there is, as Qt does with sizes; the property grids
    // refuse them.
    virtual void SetBounds(int left, int top, int width, int height);
    int ClientWidth() const { return width(); }
    void SetClientWidth(int value) { SetWidth(value); }
    int ClientHeight() const { return height(); }
    void SetClientHeight(int value) { SetHeight(value); }

    ClassLib::TAlign Align() const { return FAlign; }
    void SetAlign(ClassLib::TAlign value);
    ClassLib::TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(ClassLib::TAnchors value);
    // The bounds last given to the control (by SetBounds, a new parent or new
    // anchors) and its parent's size at that moment. The layout places an
    // anchored control from these, not from where it stands now, so it keeps
    // the distances it was given to the edges it is anchored to whatever
    // sizes the parent passes through: a size that had to stop at zero on a
    // tiny parent comes back in full. An invalid parent size: no parent then.
    QRect AnchorBaseBounds() const { return FAnchorBaseBounds; }
    QSize AnchorBaseParentSize() const { return FAnchorBaseParentSize; }

    TGraphicsColor Color() const { return FColor; }
    virtual void SetColor(TGraphicsColor value);
    TFont* Font() const { return FFont; }
    void SetFont(TFont* value);
    // Whether the control shows its parent's font: true until its own Font
    // changes. While true, the control takes the parent's font when it is
    // placed on a parent and whenever the parent's font changes.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);

    QString Caption() const { return FCaption; }
    virtual void SetCaption(const QString& value);
    QString Hint() const { return FHint; }
    void SetHint(const QString& value);
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool value);
    // The control's position among its parent's windowed children, from 0;
    // -1 without a parent. Setting it moves the control there (at most to
    // the last place) and shifts the others.
    int TabOrder() const;
    void SetTabOrder(int value);
    // While a form description is read, TabOrder values are kept rather than
    // applied, because the siblings they count are not all there yet; once
    // every control exists, EndLoading applies them in the order of their
    // values, so the description's numbers are the final positions.
    void BeginLoading() { FLoading = true; }
    static void EndLoading(const QList<TWinControl*>& controls);
    // Whether Tab and Shift+Tab stop at the control.
    bool TabStop() const { return focusPolicy() != Qt::NoFocus; }
    void SetTabStop(bool value);
    // The windowed children in tab order.
    const QList<QWidget*>& TabList() const { return FTabList; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    TCanvas& Canvas() { return FCanvas; }

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    void BringToFront() { raise(); }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    bool Focused() const { return hasFocus(); }
    // Asks for a repaint at the next turn of the event loop.
    void Invalidate() { update(); }
    // Requests a repaint of part of the control: the next paint shows only
    // that part (the canvas's ClipRect).
    void InvalidateRect(const TRect& rect) { update(rect.Left, rect.Top, rect.Width(), rect.Height()); }
    // Paints at once.
    void Repaint() { repaint(); }
    // Clips the control to the white pixels of `mask`: outside them nothing
    // is drawn and the mouse goes to whatever lies beneath.
    void SetShape(TBitmap& mask);
    // The same with the pixels to keep given as a region, which costs no
    // bitmap of the control's size.
    void SetShape(const QRegion& shape);

    // Does what a click on the control does, for a caller that is not the
    // mouse: assistive technology pressing a button.
    void PerformClick() { Click(); }

    TNotifyEvent OnClick() const { return FOnClick; }
    void SetOnClick(const TNotifyEvent& value) { FOnClick = value; }
    TNotifyEvent OnDblClick() const { return FOnDblClick; }
    void SetOnDblClick(const TNotifyEvent& value) { FOnDblClick = value; }
    TNotifyEvent OnEnter() const { return FOnEnter; }
    void SetOnEnter(const TNotifyEvent& value) { FOnEnter = value; }
    TNotifyEvent OnExit() const { return FOnExit; }
    void SetOnExit(const TNotifyEvent& value) { FOnExit = value; }
    TKeyEvent OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(const TKeyEvent& value) { FOnKeyDown = value; }
    TKeyEvent OnKeyUp() const { return FOnKeyUp; }
    void SetOnKeyUp(const TKeyEvent& value) { FOnKeyUp = value; }
    TUTF8KeyPressEvent OnUTF8KeyPress() const { return FOnUTF8KeyPress; }
    void SetOnUTF8KeyPress(const TUTF8KeyPressEvent& value) { FOnUTF8KeyPress = value; }
    TMouseEvent OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& value) { FOnMouseDown = value; }
    TMouseEvent OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& value) { FOnMouseUp = value; }
    TMouseMoveEvent OnMouseMove() const { return FOnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& value) { FOnMouseMove = value; }
    TNotifyEvent OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(const TNotifyEvent& value) { FOnMouseEnter = value; }
    TNotifyEvent OnMouseLeave() const { return FOnMouseLeave; }
    void SetOnMouseLeave(const TNotifyEvent& value) { FOnMouseLeave = value; }
    TNotifyEvent OnResize() const { return FOnResize; }
    void SetOnResize(const TNotifyEvent& value) { FOnResize = value; }

protected:
    // The handlers the controls override. Each default fires the matching
    // published event, so an override that calls the inherited handler keeps
    // the events working. An event's handler may free the control, so an
    // override that goes on after firing one checks with a TDestroyGuard.
    virtual void Paint();
    virtual void Resize();
    virtual void MouseDown(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y);
    virtual void MouseUp(ClassLib::TMouseButton button, ClassLib::TShiftState shift, int x, int y);
    virtual void MouseMove(ClassLib::TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // Returns whether the wheel turn was used; an unused one goes to the parent.
    virtual bool DoMouseWheel(ClassLib::TShiftState shift, int wheelDelta, TPoint mousePos);
    // A handler consumes a key by setting it to 0.
    virtual void KeyDown(std::uint16_t& key, ClassLib::TShiftState shift);
    virtual void KeyUp(std::uint16_t& key, ClassLib::TShiftState shift);
    virtual void UTF8KeyPress(TUTF8Char& utf8Key);
    // Hands `text` to UTF8KeyPress one character after another, as typed
    // keys do: text an input method commits goes the same way. False when a
    // handler freed the control, which then must not be touched.
    bool TypeText(const QString& text);
    // Before a key or the mouse moves the cursor away from what an input
    // method composes: has the input method commit it (it sends the text as
    // an event) and drops what it leaves, as Qt's own editors do. False when
    // a handler of the commit freed the control.
    bool FinishComposition(TComposition& composition);
    virtual void Click();
    virtual void DblClick();
    virtual void DoEnter();
    virtual void DoExit();
    virtual void WndProc(TLMessage& message);

    // Whether the control is a window of its own (a form) rather than a
    // control that is shown only once it has a parent.
    virtual bool IsTopLevelWindow() const { return false; }

    // Moves the anchored children to their distances from the edges and
    // places the aligned ones.
    void AlignControls();

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool DispatchEvent(QEvent* event);
    void ParentNeedsRealign();
    void RememberAnchorBase();
    void FontChanged();
    void TakeParentFont();
    void ChildAdded(QObject* child);
    void ChildRemoved(QObject* child);
    void TabListChanged();

    QPointer<TComponent> FOwner;
    TFont* FFont;
    TCanvas FCanvas;
    TGraphicsColor FColor = clDefault;
    ClassLib::TAlign FAlign = alNone;
    ClassLib::TAnchors FAnchors = ClassLib::TAnchors(akLeft | akTop);
    QRect FAnchorBaseBounds;
    QSize FAnchorBaseParentSize;
    QString FCaption;
    QString FHint;
    bool FShowHint = false;
    bool FParentFont = true;
    bool FTakingParentFont = false;
    bool FVisible = true;
    bool FLoading = false;
    int FLoadedTabOrder = -1;
    QList<QWidget*> FTabList;
    bool FLeftPressed = false;

    TNotifyEvent FOnClick;
    TNotifyEvent FOnDblClick;
    TNotifyEvent FOnEnter;
    TNotifyEvent FOnExit;
    TKeyEvent FOnKeyDown;
    TKeyEvent FOnKeyUp;
    TUTF8KeyPressEvent FOnUTF8KeyPress;
    TMouseEvent FOnMouseDown;
    TMouseEvent FOnMouseUp;
    TMouseMoveEvent FOnMouseMove;
    TNotifyEvent FOnMouseEnter;
    TNotifyEvent FOnMouseLeave;
    TNotifyEvent FOnResize;
};
