/*
 * Maps class names to factories in one table shared by Register and Find.
 */
#include "TClassRegistry.h"

#include <QByteArray>
#include <QHash>

namespace {

QHash<QByteArray, TClassRegistry::TFactory>& Factories()
{
    static QHash<QByteArray, TClassRegistry::TFactory> factories;
    return factories;
}

} // namespace

void TClassRegistry::Register(const char* className, TFactory factory)
{
    // Registering a name again replaces its earlier factory.
    Factories().insert(QByteArray(className), factory);
}

TClassRegistry::TFactory TClassRegistry::Find(QByteArrayView className)
{
    return Factories().value(className.toByteArray(), nullptr);
}
