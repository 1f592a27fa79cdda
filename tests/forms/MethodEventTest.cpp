/*
 * Checks the typed method events used for form handlers. Accepts decides by parameter list which
 * published methods an event type can call. Bind ties a method to a target and calls it with the
 * arguments, writing var parameters back. A bound event goes inert when its target is destroyed,
 * and equality compares target and method. FindEventType is the registry through which bound
 * events are made and read as QVariant without knowing their C++ type.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TTestForm.h"

namespace {

// Linear search through TTestForm's meta-object, inherited methods included. It returns the first
// method with the name, or an invalid QMetaMethod if none matches.
QMetaMethod MethodNamed(const char* name)
{
    const QMetaObject& metaObject = TTestForm::staticMetaObject;
    for (int index = 0; index < metaObject.methodCount(); ++index)
        if (metaObject.method(index).name() == name)
            return metaObject.method(index);
    return QMetaMethod();
}

TEST(MethodEvent, AcceptsOnlyMethodsWithTheSameParameters)
{
    const struct {
        const char* Method;
        bool Notify;
        bool Key;
        bool UTF8Key;
    } cases[] = {
        {"Ping", true, false, false},
        {"FormCreate", true, false, false},
        {"FormKeyDown", false, true, false},
        // A key taken by value cannot be consumed: not a key handler.
        {"TakesKeyByValue", false, false, false},
        {"FormUTF8KeyPress", false, false, true},
        {"TakesInt", false, false, false},
    };
    for (const auto& expected : cases) {
        const QMetaMethod method = MethodNamed(expected.Method);
        // ASSERT stops the test on a missing name, because the Accepts checks would otherwise run
        // on an invalid method.
        ASSERT_TRUE(method.isValid()) << expected.Method;
        EXPECT_EQ(TNotifyEvent::Accepts(method), expected.Notify) << expected.Method;
        EXPECT_EQ(TKeyEvent::Accepts(method), expected.Key) << expected.Method;
        EXPECT_EQ(TUTF8KeyPressEvent::Accepts(method), expected.UTF8Key) << expected.Method;
    }
}

TEST(MethodEvent, BoundHandlerGetsTheArgumentsAndChangesVarParameters)
{
    TTestForm form(nullptr);
    form.setObjectName("Form");

    const TKeyEvent onKey = TKeyEvent::Bind(&form, MethodNamed("FormKeyDown"));
    quint16 key = 65;
    // The log records ssShift | ssCtrl as 5, and the handler sees the key 65.
    onKey(&form, key, ssShift | ssCtrl);
    // The handler sets the key to 0 through the reference, so the change reaches the caller.
    EXPECT_EQ(key, 0);

    const TUTF8KeyPressEvent onChar = TUTF8KeyPressEvent::Bind(&form, MethodNamed("FormUTF8KeyPress"));
    TUTF8Char character = "a";
    onChar(&form, character);
    EXPECT_EQ(character, "ы");

    EXPECT_EQ(form.Calls, QStringList({"FormKeyDown Form 65 5", "FormUTF8KeyPress Form a"}));
}

TEST(MethodEvent, DoesNothingOnceTheTargetIsGone)
{
    auto form = std::make_unique<TTestForm>(nullptr);
    const TNotifyEvent event = TNotifyEvent::Bind(form.get(), MethodNamed("Ping"));
    // The event outlives the form it was bound to.
    form.reset();
    // Calling after the target is gone does nothing. The event still counts as set, but its Target
    // reads null.
    event(nullptr);
    EXPECT_TRUE(bool(event));
    EXPECT_EQ(event.Target(), nullptr);
}

TEST(MethodEvent, EqualWhenBothEmptyOrBothCallTheSameMethodOfTheSameObject)
{
    TTestForm form(nullptr);
    TTestForm other(nullptr);
    const TNotifyEvent ping = TNotifyEvent::Bind(&form, MethodNamed("Ping"));

    // Two empty events are equal. Bound events are equal only when both the target and the method
    // match.
    EXPECT_EQ(TNotifyEvent(), TNotifyEvent());
    EXPECT_EQ(ping, TNotifyEvent::Bind(&form, MethodNamed("Ping")));
    EXPECT_NE(ping, TNotifyEvent::Bind(&other, MethodNamed("Ping")));
    EXPECT_NE(ping, TNotifyEvent::Bind(&form, MethodNamed("FormCreate")));
    EXPECT_NE(ping, TNotifyEvent());
    // Events built from functions are never equal, even with identical code, so equality holds
    // only for bound methods and empty events.
    EXPECT_NE(TNotifyEvent([](TObject*) {}), TNotifyEvent([](TObject*) {}));
}

TEST(MethodEvent, EveryEventTypeInUseIsRegisteredForBinding)
{
    // Every event type in use must be registered, and int must not be.
    for (QMetaType type : {QMetaType::fromType<TNotifyEvent>(), QMetaType::fromType<TKeyEvent>(),
             QMetaType::fromType<TUTF8KeyPressEvent>(), QMetaType::fromType<TMouseEvent>()})
        EXPECT_NE(FindEventType(type), nullptr) << type.name();
    EXPECT_EQ(FindEventType(QMetaType::fromType<int>()), nullptr);

    TTestForm form(nullptr);
    // Binding through the registry gives a QVariant. Its metaType leads back to the same registry
    // entry, which recovers the bound method.
    const QVariant bound = FindEventType(QMetaType::fromType<TNotifyEvent>())->Bind(&form, MethodNamed("Ping"));
    EXPECT_EQ(FindEventType(bound.metaType())->BoundMethod(bound).name(), "Ping");
}

} // namespace
