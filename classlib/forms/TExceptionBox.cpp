#include "TExceptionBox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScopedValueRollback>

TExceptionBox::TExceptionBox(QObject* application) : QObject(application)
{
    application->installEventFilter(this);
}

void TExceptionBox::Show(const QString& message)
{
    if (FShowing || (message == FLastMessage && !FUserActedSinceLastBox))
        return;
    {
        const QScopedValueRollback showing(FShowing, true);
        // Without a parent: a window freed while the box is up must not take
        // the box with it.
        QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), message, QMessageBox::Ok);
        box.exec();
    }
    FLastMessage = message;
    FUserActedSinceLastBox = false;
}

// Keys and clicks that close the box itself do not count.
bool TExceptionBox::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!FShowing)
            FUserActedSinceLastBox = true;
        break;
    default:
        break;
    }
    return false;
}
