#pragma once

#include <QObject>
#include <QPointer>

// Tells whether an object was destroyed during a call into code it does not
// control: a published event's handler may free the very control that fired
// it, and after that nothing of the control may be touched.
//
//     const TDestroyGuard guard(this);
//     FOnSelect(this);
//     if (guard.Destroyed())
//         return;
class TDestroyGuard {
public:
    explicit TDestroyGuard(QObject* object) : FObject(object) {}

    bool Destroyed() const { return FObject.isNull(); }

private:
    QPointer<QObject> FObject;
};
