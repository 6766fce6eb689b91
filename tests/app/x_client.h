// What a test asks of an X server as a window manager and a user would: find
// a program's window, click and type into it, and close it the way the
// user's close box does.
// Xlib stays out of this header: its macros clash with other libraries.
#pragma once

#include <sys/types.h>

#include <initializer_list>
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

  // A click of mouse button `button` (1 left, 2 middle) at (x, y) of
  // `window`, as the pointer device gives it.
  void ClickAt(unsigned long window, int x, int y, unsigned int button);
  // The key named `key` ("v", "Insert") with the keys `held` ("Control_L")
  // held down, as the keyboard gives them.
  void PressKey(const char* key, std::initializer_list<const char*> held = {});

  // What a window manager sends when the user closes `window`.
  void SendDeleteWindow(unsigned long window);

 private:
  _XDisplay* display_;
};

}  // namespace newton3::testing
