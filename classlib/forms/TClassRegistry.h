#pragma once

#include <QByteArrayView>
#include <QObject>

#include "TEvents.h"

// The streamable classes by name, so that form descriptions can create
// components by class name. A streamable class has a constructor T(owner).
class TClassRegistry {
public:
    using TFactory = QObject* (*)(TComponent* owner);

    static void Register(const char* className, TFactory factory);
    // nullptr when no class of that name is registered.
    static TFactory Find(QByteArrayView className);
};

// Registers T under its meta-object class name.
template <typename T>
void RegisterClass()
{
    TClassRegistry::Register(T::staticMetaObject.className(), [](TComponent* owner) -> QObject* { return new T(owner); });
}

template <typename... T>
void RegisterClasses()
{
    (RegisterClass<T>(), ...);
}
