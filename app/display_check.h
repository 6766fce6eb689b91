// Whether the window system that Qt is going to open can be reached, asked
// before the application object exists: Qt itself ends the process with an
// abort and advice about plugins when it cannot open its display.
#pragma once

#include <optional>
#include <string>

namespace newton3::app {

// When QT_QPA_PLATFORM is unset, or names xcb or wayland (alone or as a
// list of fallbacks), and none of the displays it names can be opened: the
// one line that tells the user so, without the program's name.  Nothing
// when a display answers, or when another platform (offscreen, for tests)
// is asked for.
std::optional<std::string> UnreachableDisplay();

}  // namespace newton3::app
