/*
 * Looks up what a form holds by walking its Qt object tree. OwnedComponents keeps the named
 * descendants whose owner is the form, and FindOwnedComponent searches those by name.
 * PublishedMethods reads the methods and slots the form's own classes add, and EventHandlers
 * narrows them to one event type.
 */
#include "FormComponents.h"

#include "TEvents.h"
#include "TPublishedProperties.h"
#include "TWinControl.h"

namespace {

// A control's owner frees it while its parent shows it; any other component
// is owned by its Qt parent.
const QObject* OwnerOf(const QObject* component)
{
    // A control's owner can differ from its Qt parent: one owned by a form may be shown on a
    // panel, whose child it then is.
    if (const auto* control = qobject_cast<const TWinControl*>(component))
        return control->Owner();
    return component->parent();
}

} // namespace

QList<QObject*> OwnedComponents(const QObject& form, const QMetaObject& ofClass)
{
    QList<QObject*> components;
    // findChildren searches the whole tree, so a control on a panel is still found; the owner test
    // then drops what another component owns.
    for (QObject* object : form.findChildren<QObject*>())
        if (OwnerOf(object) == &form && !object->objectName().isEmpty() && object->metaObject()->inherits(&ofClass))
            components.append(object);
    return components;
}

QObject* FindOwnedComponent(const QObject& form, QStringView name)
{
    for (QObject* component : OwnedComponents(form))
        if (component->objectName() == name)
            return component;
    return nullptr;
}

QList<QMetaMethod> PublishedMethods(const QObject& form)
{
    const QMetaObject& formClass = *form.metaObject();
    QList<QMetaMethod> methods;
    // Meta-object method indexes list base classes first, so starting at NearestQtAncestor's count
    // skips every method declared there and above.
    for (int index = NearestQtAncestor(formClass).methodCount(); index < formClass.methodCount(); ++index) {
        const QMetaMethod method = formClass.method(index);
        if (method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot)
            methods.append(method);
    }
    return methods;
}

QList<QMetaMethod> EventHandlers(const QObject& form, QMetaType eventType)
{
    const TEventType* event = FindEventType(eventType);
    if (!event)
        return {};
    QList<QMetaMethod> handlers = PublishedMethods(form);
    handlers.removeIf([event](const QMetaMethod& method) { return !event->Accepts(method); });
    return handlers;
}
