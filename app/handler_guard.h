// Event handlers run inside this guard: no exception may unwind through the
// toolkit's frames (its libraries carry no unwind tables, so destructors on
// the way would be skipped).  Whatever a handler raises is reported here,
// and the message loop goes on.
#pragma once

#include <exception>
#include <utility>

namespace newton3::app {

// Reports the exception that escaped an event handler.
void ReportHandlerException(std::exception_ptr exception) noexcept;

// A slot that runs `handler` with the signal's arguments inside the guard.
template <typename Handler>
auto Guarded(Handler handler) {
  return [handler = std::move(handler)](auto&&... arguments) noexcept {
    try {
      handler(std::forward<decltype(arguments)>(arguments)...);
    } catch (...) {
      ReportHandlerException(std::current_exception());
    }
  };
}

}  // namespace newton3::app
