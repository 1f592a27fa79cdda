#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>

#include "ClassLibTypes.h"

using TObject = QObject;
using TComponent = QObject;

struct TEventType;
template <typename Event>
bool RegisterEventType();

// The type a parameter is spelled as, knowing the aliases that var
// parameters of the class library's events are written with.
inline QMetaType TypeFromSpelling(const QByteArray& spelling)
{
    static const bool aliasesKnown = [] {
        qRegisterMetaType<std::uint16_t>("std::uint16_t");
        qRegisterMetaType<std::uint16_t>("uint16_t");
        qRegisterMetaType<TUTF8Char>("TUTF8Char");
        qRegisterMetaType<std::string>("std::string");
        return true;
    }();
    (void)aliasesKnown;
    return QMetaType::fromName(spelling);
}

// An event slot of a component: empty, or a handler to call.
//
// A handler is either a published method of some object, bound by name (what
// form streaming and the property grids do, and what they can show back), or
// any callable set from code. A parameter passed by non-const reference is a
// var parameter: the handler's changes reach the caller. Two events are equal
// when both are empty, or when both call the same published method of the
// same object.
//
// Every event type used by a component registers itself with EventTypes(), so
// that streaming can bind it without knowing its parameters.
template <typename... Args>
class TMethodEvent {
public:
    TMethodEvent() { (void)FRegistered; }
    TMethodEvent(std::function<void(Args...)> handler) : FHandler(std::move(handler)) { (void)FRegistered; }

    // Whether `method` takes exactly Args: the same types, in the same order,
    // with var parameters exactly where Args has non-const references.
    static bool Accepts(const QMetaMethod& method)
    {
        if (method.parameterCount() != int(sizeof...(Args)))
            return false;
        int index = 0;
        return (ParameterMatches<Args>(method, index++) && ...);
    }

    // Binds a published (Q_INVOKABLE) method of `target` that Accepts. The
    // event does nothing once the target is destroyed.
    static TMethodEvent Bind(QObject* target, const QMetaMethod& method)
    {
        TMethodEvent event;
        event.FTarget = target;
        event.FMethod = method;
        event.FHandler = [guard = QPointer<QObject>(target), index = method.methodIndex()](Args... args) {
            if (QObject* object = guard.data()) {
                void* argv[] = {nullptr, const_cast<void*>(static_cast<const void*>(std::addressof(args)))...};
                QMetaObject::metacall(object, QMetaObject::InvokeMetaMethod, index, argv);
            }
        };
        return event;
    }

    explicit operator bool() const { return bool(FHandler); }
    void operator()(Args... args) const
    {
        if (FHandler)
            FHandler(std::forward<Args>(args)...);
    }

    QObject* Target() const { return FTarget; }
    QMetaMethod Method() const { return FMethod; }

    bool operator==(const TMethodEvent& other) const
    {
        if (!FHandler || !other.FHandler)
            return !FHandler && !other.FHandler;
        return FMethod.isValid() && FTarget == other.FTarget && FMethod == other.FMethod;
    }

private:
    template <typename Arg>
    static bool ParameterMatches(const QMetaMethod& method, int index)
    {
        using Type = std::remove_cvref_t<Arg>;
        constexpr bool isVar = std::is_lvalue_reference_v<Arg> && !std::is_const_v<std::remove_reference_t<Arg>>;
        // moc keeps a trailing '&' only on non-const references, and keeps no
        // type for them: a var parameter is known by its spelling alone.
        QByteArray spelling = method.parameterTypeName(index);
        if (!spelling.endsWith('&'))
            return !isVar && method.parameterMetaType(index) == QMetaType::fromType<Type>();
        spelling.chop(1);
        return isVar && TypeFromSpelling(spelling) == QMetaType::fromType<Type>();
    }

    static inline const bool FRegistered = RegisterEventType<TMethodEvent>();

    std::function<void(Args...)> FHandler;
    QPointer<QObject> FTarget;
    QMetaMethod FMethod;
};

// What form streaming and the property grids need to handle one event type
// without knowing its parameters.
struct TEventType {
    bool (*Accepts)(const QMetaMethod& method);
    // A QVariant holding the event bound to `method` of `target`.
    QVariant (*Bind)(QObject* target, const QMetaMethod& method);
    // The published method an event value calls; invalid when it is empty or
    // set from code.
    QMetaMethod (*BoundMethod)(const QVariant& event);
};

// Event types by metatype id.
inline QHash<int, TEventType>& EventTypes()
{
    static QHash<int, TEventType> types;
    return types;
}

inline const TEventType* FindEventType(QMetaType type)
{
    const auto found = EventTypes().constFind(type.id());
    return found == EventTypes().constEnd() ? nullptr : &*found;
}

template <typename Event>
bool RegisterEventType()
{
    EventTypes().insert(QMetaType::fromType<Event>().id(),
        TEventType{
            &Event::Accepts,
            [](QObject* target, const QMetaMethod& method) { return QVariant::fromValue(Event::Bind(target, method)); },
            [](const QVariant& event) { return event.value<Event>().Method(); },
        });
    return true;
}

using TNotifyEvent = TMethodEvent<TObject*>;
Q_DECLARE_METATYPE(TNotifyEvent)
