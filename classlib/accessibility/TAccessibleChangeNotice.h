#pragma once

#include <QAccessible>
#include <QPointer>
#include <exception>
#include <optional>

// Sends the accessibility events for what one handler of a control changed.
// Made at the handler's start, it takes the control's state when assistive
// technology is listening; when the handler ends, with the control still
// there and no exception on its way, it takes the state again and lets
// `Accessible` send the events for the difference. While nothing listens it
// costs a flag test.
//
// `Accessible` provides
//     using Control = ...; using State = ...;
//     static State TakeState(const Control&);
//     static void SendChanges(Control&, const State& before, const State& after);
template <class Accessible>
class TAccessibleChangeNotice {
public:
    using Control = typename Accessible::Control;
    using State = typename Accessible::State;

    explicit TAccessibleChangeNotice(Control& control) : FControl(&control)
    {
        if (QAccessible::isActive())
            FBefore = Accessible::TakeState(control);
    }
    TAccessibleChangeNotice(const TAccessibleChangeNotice&) = delete;
    TAccessibleChangeNotice& operator=(const TAccessibleChangeNotice&) = delete;

    ~TAccessibleChangeNotice()
    {
        if (!FBefore || !FControl || std::uncaught_exceptions() > FExceptions || !QAccessible::isActive())
            return;
        Accessible::SendChanges(*FControl, *FBefore, Accessible::TakeState(*FControl));
    }

private:
    QPointer<Control> FControl;
    std::optional<State> FBefore;
    int FExceptions = std::uncaught_exceptions();
};
