/*
 * Probes the displays Qt may use by briefly connecting to them. The platform setting becomes an
 * ordered list of window systems, which is tried until one answers; only when all fail is a
 * message composed, worded for Wayland if that was the sole choice and for X11 otherwise. Each
 * probe closes its connection, so nothing stays open.
 */
#include "app/display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace newton3::app {
namespace {

enum class WindowSystem { X11, Wayland, Other };

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The window systems that QT_QPA_PLATFORM asks for, in order; both when it
// is unset, as Qt then tries either.
std::vector<WindowSystem> RequestedSystems() {
  const std::string platforms = Environment("QT_QPA_PLATFORM");
  if (platforms.empty()) return {WindowSystem::X11, WindowSystem::Wayland};
  std::vector<WindowSystem> systems;
  std::string_view rest = platforms;
  // Each pass cuts one entry at ';' and drops its options after ':'. "wayland-egl;xcb:x" thus
  // yields Wayland, then X11; empty entries are skipped.
  while (!rest.empty()) {
    const std::size_t end = rest.find(';');
    std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name == "xcb") systems.push_back(WindowSystem::X11);
    else if (name.starts_with("wayland")) systems.push_back(WindowSystem::Wayland);
    else if (!name.empty()) systems.push_back(WindowSystem::Other);
  }
  return systems;
}

bool X11Answers() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  // xcb_connect returns an object even on failure, so the error is asked for separately and the
  // object is released either way.
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
}

// The compositor's socket, named as Wayland clients name it.
bool WaylandAnswers() {
  std::string path = Environment("WAYLAND_DISPLAY");
  if (path.empty()) path = "wayland-0";
  if (path.front() != '/') {
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (runtime.empty()) return false;
    path = runtime + '/' + path;
  }
  sockaddr_un address{};
  // An equal length is refused too, as the copy below includes the terminating zero.
  if (path.size() >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return false;
  const bool answers = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return answers;
}

}  // namespace

std::optional<std::string> UnreachableDisplay() {
  const std::vector<WindowSystem> systems = RequestedSystems();
  for (const WindowSystem system : systems) {
    // Other platforms cannot be probed here, so reaching one in the list counts as having a usable
    // fallback.
    if (system == WindowSystem::Other) return std::nullopt;
    if (system == WindowSystem::X11 ? X11Answers() : WaylandAnswers()) return std::nullopt;
  }
  constexpr std::string_view advice = " (set DISPLAY, or run it under xvfb-run)";
  if (systems.size() == 1 && systems.front() == WindowSystem::Wayland) {
    const std::string name = Environment("WAYLAND_DISPLAY");
    return "cannot reach the Wayland display '" + (name.empty() ? std::string("wayland-0") : name) +
           "' (set WAYLAND_DISPLAY, or choose another QT_QPA_PLATFORM)";
  }
  const std::string display = Environment("DISPLAY");
  if (display.empty()) return "no display is set" + std::string(advice);
  return "cannot open the display '" + display + "'" + std::string(advice);
}

}  // namespace newton3::app
