// Event handlers run inside this guard: no exception may unwind through the
// toolkit's frames (its libraries carry no unwind tables, so destructors on
// the way would be skipped).  Whatever a handler raises goes to the
// application object's exception handling, with the control that was
// handling the event as the sender, and the message loop goes on.
#pragma once

#include <QObject>
#include <exception>
#include <utility>

#include "app/application.h"

namespace newton3::app {

// Hands the exception that escaped a handler of `sender` to the application
// object (or, without one, to the last-resort report).
inline void ReportHandlerException(QObject* sender, std::exception_ptr exception) noexcept {
  if (Application) Application->HandleException(sender, exception);
  else ShowLastResortReport(exception);
}

// A slot that runs `handler` with the signal's arguments inside the guard.
template <typename Handler>
auto Guarded(QObject* sender, Handler handler) {
  return [sender, handler = std::move(handler)](auto&&... arguments) noexcept {
    try {
      handler(std::forward<decltype(arguments)>(arguments)...);
    } catch (...) {
      ReportHandlerException(sender, std::current_exception());
    }
  };
}

}  // namespace newton3::app
