#pragma once

#include <functional>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

// Counts the paint events a widget receives and collects what they repaint.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Count = 0;
    QRegion Repainted;

    // The paints that `change` causes once the events it posts are handled,
    // leaving out those already pending.
    int PaintsAfter(const std::function<void()>& change)
    {
        QApplication::processEvents();
        Count = 0;
        change();
        QApplication::processEvents();
        return Count;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++Count;
            Repainted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Paints the widget now and returns its pixels.
inline QImage Snapshot(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
