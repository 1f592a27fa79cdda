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

    // Watches until `shown` is hidden or a press lands outside it. Presses on
    // `opener`, the control that showed it, are not outside: that control
    // decides on its own click whether they close `shown`.
    void Start(QWidget* shown, QWidget* opener);
    void Stop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool IsWithin(const QWidget* widget, const QWidget* area);

    std::function<void()> FOnOutsidePress;
    QPointer<QWidget> FShown;
    QPointer<QWidget> FOpener;
};
