#include "TWinControl.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QWheelEvent>
#include <vector>

#include "StoreIfChanged.h"
#include "TBitmap.h"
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

// The white pixels of a mask as a region, built row by row from runs.
QRegion RegionFromMask(const QImage& mask)
{
    std::vector<QRect> runs;
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width();) {
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && (line[x] & 0xFFFFFF) == 0xFFFFFF)
                ++x;
            runs.emplace_back(start, y, x - start, 1);
        }
    }
    QRegion region;
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

} // namespace

TWinControl::TWinControl(TComponent* owner) : QWidget(nullptr), FOwner(owner), FFont(new TFont(this))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    connect(FFont, &TFont::Changed, this, [this] {
        FParentFont = false;
        Invalidate();
    });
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
    if (FVisible && parent)
        QWidget::setVisible(true);
    if (auto* control = qobject_cast<TWinControl*>(oldParent))
        control->AlignControls(0, 0);
    ParentNeedsRealign();
}

void TWinControl::SetBounds(int left, int top, int width, int height)
{
    const QRect bounds(left, top, std::max(width, 0), std::max(height, 0));
    if (bounds == geometry())
        return;
    setGeometry(bounds);
    if (FAlign != alNone)
        ParentNeedsRealign();
}

void TWinControl::SetAlign(TAlign value)
{
    if (StoreIfChanged(FAlign, value))
        ParentNeedsRealign();
}

void TWinControl::ParentNeedsRealign()
{
    if (auto* parent = qobject_cast<TWinControl*>(parentWidget()))
        parent->AlignControls(0, 0);
}

void TWinControl::AlignControls(int dw, int dh)
{
    // Anchored children keep their distance to the anchored edges.
    if (dw != 0 || dh != 0) {
        for (QObject* object : children()) {
            auto* child = qobject_cast<TWinControl*>(object);
            if (!child || child->FAlign != alNone)
                continue;
            QRect bounds = child->geometry();
            const TAnchors anchors = child->FAnchors;
            if (anchors.testFlag(akRight)) {
                if (anchors.testFlag(akLeft))
                    bounds.setWidth(std::max(bounds.width() + dw, 0));
                else
                    bounds.moveLeft(bounds.left() + dw);
            }
            if (anchors.testFlag(akBottom)) {
                if (anchors.testFlag(akTop))
                    bounds.setHeight(std::max(bounds.height() + dh, 0));
                else
                    bounds.moveTop(bounds.top() + dh);
            }
            child->setGeometry(bounds);
        }
    }

    // Aligned children share out the client area: top and bottom first, then
    // left and right, and the client-aligned ones take what is left.
    QRect free = rect();
    for (TAlign pass : {alTop, alBottom, alLeft, alRight, alClient}) {
        for (QObject* object : children()) {
            auto* child = qobject_cast<TWinControl*>(object);
            if (!child || child->FAlign != pass || !child->FVisible)
                continue;
            QRect bounds;
            switch (pass) {
            case alTop:
                bounds = QRect(free.left(), free.top(), free.width(), child->height());
                free.setTop(free.top() + child->height());
                break;
            case alBottom:
                bounds = QRect(free.left(), free.bottom() + 1 - child->height(), free.width(), child->height());
                free.setBottom(free.bottom() - child->height());
                break;
            case alLeft:
                bounds = QRect(free.left(), free.top(), child->width(), free.height());
                free.setLeft(free.left() + child->width());
                break;
            case alRight:
                bounds = QRect(free.right() + 1 - child->width(), free.top(), child->width(), free.height());
                free.setRight(free.right() - child->width());
                break;
            default:
                bounds = free;
                break;
            }
            child->setGeometry(bounds);
        }
    }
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
    setMask(RegionFromMask(mask.Image()));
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

void TWinControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FCanvas.Attach(&painter);
    FCanvas.Font().Assign(*FFont);
    Paint();
    FCanvas.Detach();
}

void TWinControl::resizeEvent(QResizeEvent* event)
{
    const QSize old = event->oldSize().isValid() ? event->oldSize() : event->size();
    AlignControls(event->size().width() - old.width(), event->size().height() - old.height());
    Resize();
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
    MouseUp(ToMouseButton(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
    // A click is a left press and release on the control.
    if (event->button() == Qt::LeftButton && FLeftPressed) {
        FLeftPressed = false;
        if (rect().contains(at) && (mask().isEmpty() || mask().contains(at)))
            Click();
    }
}

void TWinControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        FLeftPressed = true;
    const QPoint at = event->position().toPoint();
    MouseDown(ToMouseButton(event->button()), ShiftStateFromQt(event->modifiers(), event->buttons()) | ssDouble,
        at.x(), at.y());
    if (event->button() == Qt::LeftButton)
        DblClick();
}

void TWinControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(ShiftStateFromQt(event->modifiers(), event->buttons()), at.x(), at.y());
}

void TWinControl::enterEvent(QEnterEvent*)
{
    MouseEnter();
}

void TWinControl::leaveEvent(QEvent*)
{
    MouseLeave();
}

void TWinControl::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (DoMouseWheel(ShiftStateFromQt(event->modifiers(), event->buttons()), event->angleDelta().y(), {at.x(), at.y()}))
        event->accept();
    else
        event->ignore();
}

void TWinControl::keyPressEvent(QKeyEvent* event)
{
    std::uint16_t key = VirtualKeyOf(*event);
    KeyDown(key, ShiftStateFromQt(event->modifiers()));
    // The character follows only a key that is still unconsumed and types text.
    if (key != 0 && IsTypedText(event->text())) {
        const std::u32string characters = event->text().toStdU32String();
        for (char32_t codePoint : characters) {
            TUTF8Char character = QString::fromUcs4(&codePoint, 1).toStdString();
            UTF8KeyPress(character);
        }
    }
    event->accept();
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
    WndProc(message);
    QWidget::focusInEvent(event);
}

void TWinControl::focusOutEvent(QFocusEvent* event)
{
    TLMessage message{LM_KILLFOCUS, 0};
    WndProc(message);
    QWidget::focusOutEvent(event);
}
