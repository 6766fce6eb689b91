// What a test asks of an X server as a window manager would: find a
// program's window, and close it the way the user's close box does.
// Xlib stays out of this header: its macros clash with other libraries.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

struct _XDisplay;

namespace newton3::testing {

class XClient {
 public:
  // Connects to `display` (":N"); Connected() tells whether it worked.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool Connected() const { return display_ != nullptr; }

  // The shown top-level window of process `pid` that takes WM_DELETE_WINDOW,
  // if there is one yet.  Without a window manager top-level windows are the
  // root's children.
  std::optional<unsigned long> ShownWindowOf(pid_t pid);

  // What a window manager sends when the user closes `window`.
  void SendDeleteWindow(unsigned long window);

 private:
  _XDisplay* display_;
};

}  // namespace newton3::testing
