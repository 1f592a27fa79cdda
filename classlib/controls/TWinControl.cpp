#include "TWinControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <algorithm>
#include <utility>

#include "EventExceptions.h"
#include "FocusChain.h"
#include "RegionFromMask.h"
#include "StoreIfChanged.h"
#include "TAlignLayout.h"
#include "TBitmap.h"
#include "TDestroyGuard.h"
#include "VirtualKeys.h"

namespace {

TMouseButton ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    case Qt::BackButton:
        return mbExtra1;
    case Qt::ForwardButton:
        return mbExtra2;
    default:
        return mbLeft;
    }
}

// Has `control`'s parent and everything shown beneath the control repaint
// `area`, given in the parent's coordinates. The parent's update() alone
// repaints only the parent's own uncovered pixels and leaves its other
// children as they are, though the control may have drawn over them.
void RepaintBeneath(QWidget& control, const QRegion& area)
{
    QWidget* parent = control.parentWidget();
    if (!parent || !parent->isVisible() || control.isWindow() || area.isEmpty())
        return;
    parent->update(area);
    const QList<QWidget*> widgets = parent->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (widget == &control || control.isAncestorOf(widget) || widget->window() != control.window()
            || !widget->isVisible())
            continue;
        widget->update(area.translated(-widget->mapTo(parent, QPoint())));
    }
}

} // namespace

TWinControl::TWinControl(TComponent* owner) : QWidget(nullptr), FOwner(owner), FFont(new TFont(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // Neither a click nor Tab focuses a plain control; controls that take
    // keys become tab stops and focus themselves on a press.
    setFocusPolicy(Qt::NoFocus);
    connect(FFont, &TFont::Changed, this, &TWinControl::FontChanged);
    // The owner frees the control. A control shown on a parent is freed with
    // that parent, which the owner frees in turn.
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] {
            if (!parentWidget())
                delete this;
        });
}

TWinControl::~TWinControl() = default;

void TWinControl::SetParent(QWidget* parent)
{
    if (parent == parentWidget())
        return;
    QWidget* oldParent = parentWidget();
    setParent(parent);
    if (FParentFont)
        TakeParentFont();
    if (FVisible && parent)
        QWidget::setVisible(true);
    RememberAnchorBase();
    if (auto* control = qobject_cast<TWinControl*>(oldParent))
        control->AlignControls();
    ParentNeedsRealign();
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    const QRect bounds(std::clamp(left, -MaxPosition, MaxPosition), std::clamp(top, -MaxPosition, MaxPosition),
        std::clamp(width, 0, MaxSize), std::clamp(height, 0, MaxSize));
    // Also when the bounds stay: they are now the ones given.
    const bool moved = bounds != geometry();
    if (moved)
        setGeometry(bounds);
    RememberAnchorBase();
    if (moved && FAlign != alNone)
        ParentNeedsRealign();
}

void TWinControl::SetAnchors(TAnchors value)
{
    FAnchors = value;
    RememberAnchorBase();
}

void TWinControl::RememberAnchorBase()
{
    FAnchorBaseBounds = geometry();
    FAnchorBaseParentSize = parentWidget() ? parentWidget()->size() : QSize();
}

void TWinControl::SetAlign(TAlign value)
{
    if (!StoreIfChanged(FAlign, value))
        return;
    // Released from its alignment, the control is anchored where it stands.
    if (FAlign == alNone)
        RememberAnchorBase();
    ParentNeedsRealign();
}

void TWinControl::ParentNeedsRealign()
{
    if (auto* parent = qobject_cast<TWinControl*>(parentWidget()))
        parent->AlignControls();
}

void TWinControl::AlignControls()
{
    TAlignLayout layout(*this);
    layout.FollowAnchors();
    layout.PlaceAligned();
}

void TWinControl::SetColor(TGraphicsColor value)
{
    if (StoreIfChanged(FColor, value))
        Invalidate();
}

void TWinControl::SetFont(TFont* value)
{
    if (value && value != FFont)
        FFont->Assign(*value);
}

void TWinControl::SetParentFont(bool value)
{
    FParentFont = value;
    if (FParentFont)
        TakeParentFont();
}

void TWinControl::TakeParentFont()
{
    auto* parent = qobject_cast<TWinControl*>(parentWidget());
    if (!parent)
        return;
    const QScopedValueRollback taking(FTakingParentFont, true);
    FFont->Assign(*parent->Font());
}

// The canvas font is replaced by the control's font at every change, and only
// then, so a canvas font set up in a constructor holds until Font changes.
void TWinControl::FontChanged()
{
    if (!FTakingParentFont)
        FParentFont = false;
    FCanvas.Font().Assign(*FFont);
    for (QWidget* widget : std::as_const(FTabList))
        if (auto* child = qobject_cast<TWinControl*>(widget); child && child->FParentFont)
            child->TakeParentFont();
    Invalidate();
}

int TWinControl::TabOrder() const
{
    const auto* parent = qobject_cast<const TWinControl*>(parentWidget());
    return parent ? int(parent->FTabList.indexOf(this)) : -1;
}

void TWinControl::SetTabOrder(int value)
{
    if (FLoading) {
        FLoadedTabOrder = value;
        return;
    }
    auto* parent = qobject_cast<TWinControl*>(parentWidget());
    if (!parent)
        return;
    QList<QWidget*>& siblings = parent->FTabList;
    const qsizetype from = siblings.indexOf(this);
    const qsizetype to = std::clamp<qsizetype>(value, 0, siblings.size() - 1);
    if (from < 0 || from == to)
        return;
    siblings.move(from, to);
    parent->TabListChanged();
}

void TWinControl::EndLoading(const QList<TWinControl*>& controls)
{
    QList<TWinControl*> ordered;
    for (TWinControl* control : controls) {
        control->FLoading = false;
        if (control->FLoadedTabOrder >= 0)
            ordered.append(control);
    }
    // Moving each control to its place in ascending order of places leaves
    // every earlier one where it was put.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const TWinControl* a, const TWinControl* b) { return a->FLoadedTabOrder < b->FLoadedTabOrder; });
    for (TWinControl* control : std::as_const(ordered)) {
        control->SetTabOrder(std::exchange(control->FLoadedTabOrder, -1));
    }
}

void TWinControl::SetTabStop(bool value)
{
    if (value == TabStop())
        return;
    setFocusPolicy(value ? Qt::TabFocus : Qt::NoFocus);
    TabListChanged();
}

void TWinControl::ChildAdded(QObject* child)
{
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget->isWindow() || FTabList.contains(widget))
        return;
    FTabList.append(widget);
    TabListChanged();
}

// Also called while the child is destroyed: the pointer is only compared.
void TWinControl::ChildRemoved(QObject* child)
{
    if (FTabList.removeIf([child](const QObject* widget) { return widget == child; }) > 0)
        TabListChanged();
}

// Qt's focus chain follows the tab order of the outermost control.
void TWinControl::TabListChanged()
{
    TWinControl* root = this;
    while (!root->isWindow()) {
        auto* parent = qobject_cast<TWinControl*>(root->parentWidget());
        if (!parent)
            break;
        root = parent;
    }
    OrderFocusChain(*root);
}

void TWinControl::SetCaption(const QString& value)
{
    if (StoreIfChanged(FCaption, value))
        Invalidate();
}

void TWinControl::SetHint(const QString& value)
{
    FHint = value;
    setToolTip(FShowHint ? FHint : QString());
}

void TWinControl::SetShowHint(bool value)
{
    FShowHint = value;
    setToolTip(FShowHint ? FHint : QString());
}

void TWinControl::SetVisible(bool value)
{
    FVisible = value;
    if (parentWidget() || IsTopLevelWindow())
        QWidget::setVisible(value);
    // Qt leaves the focus on a hidden control when no other control takes
    // focus by Tab, and keys would still reach it: a closed drop-down list
    // would go on choosing.
    QWidget* focused = QApplication::focusWidget();
    if (!value && !IsTopLevelWindow() && focused && (focused == this || isAncestorOf(focused)))
        focused->clearFocus();
    ParentNeedsRealign();
}

void TWinControl::SetShape(TBitmap& mask)
{
    SetShape(RegionFromMask(mask.Image()));
}

void TWinControl::SetShape(const QRegion& shape)
{
    setMask(shape);
    // What the control drew outside its new shape (all of it, when the
    // shape is built in the first paint) is shown again from beneath.
    if (!shape.isEmpty() && isVisible())
        RepaintBeneath(*this, QRegion(geometry()) - shape.translated(pos()));
}

void TWinControl::Paint()
{
    Canvas().Brush.Color = FColor;
    Canvas().Brush.Style = bsSolid;
    Canvas().FillRect(Rect(0, 0, Width(), Height()));
}

void TWinControl::Resize()
{
    FOnResize(this);
}

void TWinControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    FOnMouseDown(this, button, shift, x, y);
}

void TWinControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    FOnMouseUp(this, button, shift, x, y);
}

void TWinControl::MouseMove(TShiftState shift, int x, int y)
{
    FOnMouseMove(this, shift, x, y);
}

void TWinControl::MouseEnter()
{
    FOnMouseEnter(this);
}

void TWinControl::MouseLeave()
{
    FOnMouseLeave(this);
}

bool TWinControl::DoMouseWheel(TShiftState, int, TPoint)
{
    return false;
}

void TWinControl::KeyDown(std::uint16_t& key, TShiftState shift)
{
    FOnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(std::uint16_t& key, TShiftState shift)
{
    FOnKeyUp(this, key, shift);
}

void TWinControl::UTF8KeyPress(TUTF8Char& utf8Key)
{
    FOnUTF8KeyPress(this, utf8Key);
}

void TWinControl::Click()
{
    FOnClick(this);
}

void TWinControl::DblClick()
{
    FOnDblClick(this);
}

void TWinControl::DoEnter()
{
    FOnEnter(this);
}

void TWinControl::DoExit()
{
    FOnExit(this);
}

void TWinControl::WndProc(TLMessage& message)
{
    if (message.Msg == LM_SETFOCUS)
        DoEnter();
    else if (message.Msg == LM_KILLFOCUS)
        DoExit();
}

// A handler's exception is caught here rather than where Qt delivers the
// event: Qt's own code is built without exceptions, and unwinding through it
// would skip its clean-ups.
bool TWinControl::event(QEvent* event)
{
    try {
        return DispatchEvent(event);
    } catch (...) {
        if (!HandleEventException())
            throw;
        // The event was this control's: handing it on to the parent would
        // run other handlers for input that already failed here.
        return true;
    }
}

bool TWinControl::DispatchEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // Qt moves the focus on Tab before keyPressEvent; the control sees
        // the key first, and keyPressEvent moves the focus if it is left.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) {
            keyPressEvent(keyEvent);
            return true;
        }
        break;
    }
    case QEvent::ChildAdded:
        ChildAdded(static_cast<QChildEvent*>(event)->child());
        break;
    case QEvent::ChildRemoved:
        ChildRemoved(static_cast<QChildEvent*>(event)->child());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TWinControl::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    FCanvas.Attach(&painter, event->region());
    // Also when Paint raises: the canvas must not keep the painter.
    const auto detach = qScopeGuard([this] { FCanvas.Detach(); });
    Paint();
}

void TWinControl::resizeEvent(QResizeEvent*)
{
    // Qt paints the controls beneath a shaped one only outside its whole
    // shape, even where the shape reaches past the control. A shape left from
    // a larger size, until the control builds its next one, would keep them
    // from being painted where the control no longer is.
    if (const QRegion shape = mask(); !shape.isEmpty() && !rect().contains(shape.boundingRect()))
        setMask(shape & rect());
    AlignControls();
    Resize();
}

// Qt repaints only what lies inside the shape of a control that hides, and
// not what was beneath it there: the whole place is shown again from
// beneath.
void TWinControl::hideEvent(QHideEvent* event)
{
    RepaintBeneath(*this, geometry());
    QWidget::hideEvent(event);
}

void TWinControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    const QPoint at = event->position().toPoint();
    MouseDown(ToMouseButton(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TWinControl::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TDestroyGuard guard(this);
    MouseUp(ToMouseButton(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
    if (guard.Destroyed())
        return;
    // A click is a left press and release on the control.
    if (event->button() == Qt::LeftButton && FLeftPressed) {
        FLeftPressed = false;
        if (rect().contains(at) && (mask().isEmpty() || mask().contains(at)))
            Click();
    }
}

// The second press of a double click; its release makes no second click.
void TWinControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    FLeftPressed = false;
    const QPoint at = event->position().toPoint();
    const TDestroyGuard guard(this);
    MouseDown(ToMouseButton(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()) | ssDouble,
        at.x(), at.y());
    if (event->button() == Qt::LeftButton && !guard.Destroyed())
        DblClick();
}

void TWinControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

// Qt goes on using the widget after delivering enter and leave, so a handler
// that frees its control there would pull it from under Qt. The handlers run
// from the event loop instead, and not at all once the control is gone.
void TWinControl::enterEvent(QEnterEvent*)
{
    QMetaObject::invokeMethod(this, [this] { MouseEnter(); }, Qt::QueuedConnection);
}

void TWinControl::leaveEvent(QEvent*)
{
    QMetaObject::invokeMethod(this, [this] { MouseLeave(); }, Qt::QueuedConnection);
}

void TWinControl::wheelEvent(QWheelEvent* event)
{
    if (event->angleDelta().y() == 0) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    if (DoMouseWheel(ShiftStateFromQt(event->modifiers(), event->buttons()), event->angleDelta().y(), {at.x(), at.y()}))
        event->accept();
    else
        event->ignore();
}

void TWinControl::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    std::uint16_t key = VirtualKeyOf(*event);
    const TShiftState shift = ShiftStateFromQt(event->modifiers());
    const TDestroyGuard guard(this);
    KeyDown(key, shift);
    if (key == 0 || guard.Destroyed())
        return;
    if (key == VK_TAB) {
        if (!shift.testFlag(ssCtrl) && !shift.testFlag(ssAlt))
            focusNextPrevChild(!shift.testFlag(ssShift));
        return;
    }
    TypeText(TypedText(*event));
}

bool TWinControl::TypeText(const QString& text)
{
    const TDestroyGuard guard(this);
    for (char32_t codePoint : text.toStdU32String()) {
        TUTF8Char character = QString::fromUcs4(&codePoint, 1).toStdString();
        UTF8KeyPress(character);
        if (guard.Destroyed())
            return false;
    }
    return true;
}

bool TWinControl::FinishComposition(TComposition& composition)
{
    if (!composition.Active())
        return true;
    const TDestroyGuard guard(this);
    QGuiApplication::inputMethod()->commit();
    if (guard.Destroyed())
        return false;
    if (composition.Active()) {
        QGuiApplication::inputMethod()->reset();
        composition.Clear();
    }
    Invalidate();
    return true;
}

void TWinControl::keyReleaseEvent(QKeyEvent* event)
{
    std::uint16_t key = VirtualKeyOf(*event);
    KeyUp(key, ShiftStateFromQt(event->modifiers()));
    event->accept();
}

void TWinControl::focusInEvent(QFocusEvent* event)
{
    TLMessage message{LM_SETFOCUS, 0};
    const TDestroyGuard guard(this);
    WndProc(message);
    if (!guard.Destroyed())
        QWidget::focusInEvent(event);
}

void TWinControl::focusOutEvent(QFocusEvent* event)
{
    TLMessage message{LM_KILLFOCUS, 0};
    const TDestroyGuard guard(this);
    WndProc(message);
    if (!guard.Destroyed())
        QWidget::focusOutEvent(event);
}
