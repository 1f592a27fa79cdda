#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

// Reports the first mouse press anywhere in the application outside a widget
// for as long as that widget stays shown. A drop-down closes on such a press
// even when the press moves no keyboard focus, as on a window's background.
class TOutsidePressWatch : public QObject {
public:
    TOutsidePressWatch(std::function<void()> onOutsidePress, QObject* parent);

    // Watches until `shown` is hidden or a press lands outside it.
    void Start(QWidget* shown);
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> FOnOutsidePress;
    QPointer<QWidget> FShown;
};
