/*
 * Start puts an event filter on the shown widget and on the whole application, eventFilter looks
 * at each press, and Stop removes both filters.
 */
#include "OutsidePressWatch.h"

#include <QApplication>
#include <QEvent>

TOutsidePressWatch::TOutsidePressWatch(std::function<void()> onOutsidePress, QObject* parent)
    : QObject(parent), FOnOutsidePress(std::move(onOutsidePress))
{
}

void TOutsidePressWatch::Start(QWidget* shown, QWidget* opener)
{
    // Clears any earlier watch first, so a second Start never leaves the old widget filtered.
    Stop();
    FShown = shown;
    FOpener = opener;
    shown->installEventFilter(this);
    qApp->installEventFilter(this);
}

void TOutsidePressWatch::Stop()
{
    qApp->removeEventFilter(this);
    if (FShown)
        FShown->removeEventFilter(this);
    FShown = nullptr;
    FOpener = nullptr;
}

bool TOutsidePressWatch::IsWithin(const QWidget* widget, const QWidget* area)
{
    return area && (widget == area || area->isAncestorOf(widget));
}

bool TOutsidePressWatch::eventFilter(QObject* watched, QEvent* event)
{
    // If the shown widget is gone (its QPointer is null) or is being hidden, the watch ends
    // itself.
    if (!FShown || (watched == FShown && event->type() == QEvent::Hide)) {
        Stop();
        return false;
    }
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // A press reaches the window system's window first; the widget under the
    // pointer is what tells inside from outside.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (press && widget && !IsWithin(widget, FShown) && !IsWithin(widget, FOpener)) {
        // Stop runs before the callback, so a callback that calls Start again is not undone.
        Stop();
        FOnOutsidePress();
    }
    // Always false: the press still reaches its target.
    return false;
}
