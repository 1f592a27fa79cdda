#pragma once

#include <QObject>
#include <QString>

// The message box that shows an exception which escaped an event handler,
// one box at a time.
//
// While a box is up, further messages are not shown. Nor is the message of
// the box last closed, until the user has pressed a key or a mouse button
// since: a handler that raises on every paint or timer tick would otherwise
// put up box after box and never let the user reach the window. Whoever
// calls Show also writes every message to standard error, so none is lost.
//
// Show runs a modal loop, so it must be called from the event loop, never
// from inside the handler that raised (which may be painting).
class TExceptionBox : public QObject {
public:
    // Watches the application's input, so it lives on the GUI thread as a
    // child of the application.
    explicit TExceptionBox(QObject* application);

    void Show(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FShowing = false;
    QString FLastMessage;
    bool FUserActedSinceLastBox = true;
};
