// What a window manager sends when the user closes a window with its close
// box: WM_PROTOCOLS with WM_DELETE_WINDOW.  For the tests that close the
// program as a user would and for the start-up benchmark's driver.
// Xlib stays out of this header: its macros clash with other libraries.
#pragma once

struct _XDisplay;

namespace newton3::testing {

void SendDeleteWindow(_XDisplay* display, unsigned long window);

}  // namespace newton3::testing
