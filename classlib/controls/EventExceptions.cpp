/*
 * Holds one process-wide handler and reports to it, as text, the exception currently being caught.
 */
#include "EventExceptions.h"

#include <cxxabi.h>

#include <exception>
#include <utility>

namespace {

TEventExceptionHandler& Handler()
{
    static TEventExceptionHandler handler;
    return handler;
}

} // namespace

void SetEventExceptionHandler(TEventExceptionHandler handler)
{
    Handler() = std::move(handler);
}

bool HandleEventException()
{
    if (!Handler())
        return false;
    QString message;
    try {
        // Rethrows the exception in flight so that it can be sorted by type.
        throw;
    } catch (const abi::__forced_unwind&) {
        // Thread-cancellation unwinding is passed on, never reported, so the cancellation still
        // completes.
        throw;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
        message = QStringLiteral("Unknown exception");
    }
    Handler()(message);
    return true;
}
