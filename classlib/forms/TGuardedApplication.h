#pragma once

#include <QApplication>

// Qt's application that keeps the program running when an exception escapes
// an event handler of any object (a timer's slot, a widget of Qt's own):
// it catches the exception where Qt delivers the event and hands it to the
// handler that Application.Initialize sets; the event counts as not handled.
// The windowed controls catch their handlers' exceptions themselves, before
// they reach Qt.
//
// Initialize creates one; a program that makes its own Qt application before
// Initialize makes this one so that every receiver is guarded.
class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};
