#pragma once

#include <QString>
#include <functional>

// Where an exception that escapes an event handler goes. The application
// object sets a handler that reports the exception's message and lets the
// program run on; the windowed controls catch what their handlers raise
// before it unwinds through Qt's event delivery, and hand it over here.
using TEventExceptionHandler = std::function<void(const QString& message)>;

void SetEventExceptionHandler(TEventExceptionHandler handler);

// Inside a catch block: hands the exception being caught to the handler and
// returns true, or returns false when no handler is set (the caller then
// rethrows). A thread's cancellation is never caught: it goes on unwinding.
bool HandleEventException();
