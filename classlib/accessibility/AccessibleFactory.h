#pragma once

#include <QAccessible>
#include <QObject>

// Registers, once, a factory that describes every object of class `Control`
// (or derived from it) with an interface of class `Accessible`, made from
// the control. A control calls this in its constructor: a factory that only
// a static initializer in a static library referred to would not be linked.
template <class Control, class Accessible>
void InstallAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            Control* control = qobject_cast<Control*>(object);
            return control ? new Accessible(control) : nullptr;
        });
        return true;
    }();
    (void)installed;
}
