#pragma once

#include <QList>
#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QStringView>

// What a form holds, found from the form alone: the components it owns and
// the methods that handle its components' events. The form, the form
// streamer and the value codec all look things up here, so none of them
// needs another to do it.

// The named components `form` owns (those its description created and any
// named one created in code with the form as owner) that are of class
// `ofClass`, in the order of the form's tree of children: each control's
// children right after it.
QList<QObject*> OwnedComponents(const QObject& form, const QMetaObject& ofClass = QObject::staticMetaObject);
// The owned component of that name, or nullptr.
QObject* FindOwnedComponent(const QObject& form, QStringView name);

// The methods the form's own classes publish (Q_INVOKABLE methods and slots,
// not Qt's), which handle events by their names.
QList<QMetaMethod> PublishedMethods(const QObject& form);
// Those that can handle an event of `eventType`: the same parameters. None
// when `eventType` is no event type.
QList<QMetaMethod> EventHandlers(const QObject& form, QMetaType eventType);
