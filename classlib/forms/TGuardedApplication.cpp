/*
 * Delivers each event through Qt; an escaping exception goes to HandleEventException and is
 * rethrown when that returns false.
 */
#include "TGuardedApplication.h"

#include "EventExceptions.h"

bool TGuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (!HandleEventException())
            throw;
        return false;
    }
}
