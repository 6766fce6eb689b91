// Measures one start-up of a windowed program on the X display named by
// DISPLAY: the time from just before fork to the MapNotify of the program's
// first top-level window, and the program's peak resident set size.
//
// Usage: newton3_startup_driver PROGRAM [ARGUMENT...]
// Prints one line: "map_us=<microseconds> max_rss_kib=<kibibytes>
// cpu_us=<microseconds>", the last being the processor time the program used
// in all (user and system), which a busy machine disturbs less than the time
// to the map.
//
// Mapping is what is timed; the program's first paint may come a little later.
// The window is left open for a short while after the map, so that the peak
// memory includes the first paint, then closed as a user would close it.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "tests/app/delete_window_request.h"

namespace {

constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
constexpr std::int64_t kMapTimeoutMs = 20'000;
constexpr std::int64_t kSettleMs = 500;
// Past this the program is ended with SIGTERM, then with SIGKILL.
constexpr std::int64_t kCloseTimeoutMs = 5'000;
constexpr int kPollSliceMs = 10;

struct Mapped {
  Window window;
  std::int64_t at_ns;
};

struct Ended {
  int status;
  rusage usage;
};

std::int64_t Microseconds(const timeval& time) {
  return std::int64_t{time.tv_sec} * 1'000'000 + time.tv_usec;
}

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

void Sleep(std::int64_t ms) {
  const timespec pause{static_cast<time_t>(ms / 1000),
                       static_cast<long>(ms % 1000 * kNanosecondsPerMillisecond)};
  nanosleep(&pause, nullptr);
}

[[noreturn]] void Fail(const char* message) {
  std::fprintf(stderr, "newton3_startup_driver: %s\n", message);
  std::exit(1);
}

bool HasExited(pid_t child) {
  siginfo_t info{};
  // WNOWAIT leaves the child to be reaped later with its resource usage.
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == child;
}

// A window without _NET_WM_PID is taken as the child's: on the benchmark's own
// display nothing else maps windows. One that names another process is not.
bool BelongsTo(Display* display, Window window, pid_t child) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) != Success ||
      data == nullptr) {
    return true;
  }
  // Xlib hands 32-bit properties back as longs.
  const bool ours = format != 32 || count != 1 ||
                    *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(child);
  XFree(data);
  return ours;
}

std::optional<Mapped> AwaitTopLevelMap(Display* display, pid_t child, std::int64_t deadline_ns) {
  const int connection = ConnectionNumber(display);
  while (NowNs() < deadline_ns) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const std::int64_t at_ns = NowNs();
      // Override-redirect windows are menus and tooltips, not the main window.
      if (event.type == MapNotify && !event.xmap.override_redirect &&
          BelongsTo(display, event.xmap.window, child)) {
        return Mapped{event.xmap.window, at_ns};
      }
    }
    if (HasExited(child)) Fail("the program ended before it mapped a window");
    pollfd ready{connection, POLLIN, 0};
    poll(&ready, 1, kPollSliceMs);
  }
  return std::nullopt;
}

std::optional<Ended> AwaitEnd(pid_t child, std::int64_t timeout_ms) {
  const std::int64_t deadline_ns = NowNs() + timeout_ms * kNanosecondsPerMillisecond;
  do {
    Ended ended{};
    if (wait4(child, &ended.status, WNOHANG, &ended.usage) == child) return ended;
    Sleep(kPollSliceMs);
  } while (NowNs() < deadline_ns);
  return std::nullopt;
}

Ended Close(Display* display, pid_t child, std::optional<Window> window) {
  if (window) {
    newton3::testing::SendDeleteWindow(display, *window);
    if (const auto ended = AwaitEnd(child, kCloseTimeoutMs)) return *ended;
    std::fprintf(stderr, "newton3_startup_driver: the window did not close; sending SIGTERM\n");
  }
  kill(child, SIGTERM);
  if (const auto ended = AwaitEnd(child, kCloseTimeoutMs)) return *ended;
  kill(child, SIGKILL);
  Ended ended{};
  wait4(child, &ended.status, 0, &ended.usage);
  return ended;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display named by DISPLAY");
  // The program must not inherit the driver's connection.
  fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);
  // Listen before the program exists, so that its map cannot be missed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const std::int64_t start_ns = NowNs();
  const pid_t child = fork();
  if (child < 0) Fail("fork failed");
  if (child == 0) {
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "newton3_startup_driver: cannot run %s: %s\n", argv[1],
                 std::strerror(errno));
    _exit(127);
  }

  const auto mapped =
      AwaitTopLevelMap(display, child, start_ns + kMapTimeoutMs * kNanosecondsPerMillisecond);
  if (mapped) Sleep(kSettleMs);
  const Ended ended = Close(display, child, mapped ? std::optional{mapped->window} : std::nullopt);
  XCloseDisplay(display);
  if (!mapped) Fail("no window was mapped in time");
  if (!WIFEXITED(ended.status) || WEXITSTATUS(ended.status) != 0) {
    std::fprintf(stderr, "newton3_startup_driver: the program did not exit cleanly (status %d)\n",
                 ended.status);
  }
  std::printf("map_us=%lld max_rss_kib=%ld cpu_us=%lld\n",
              static_cast<long long>((mapped->at_ns - start_ns) / 1000), ended.usage.ru_maxrss,
              static_cast<long long>(Microseconds(ended.usage.ru_utime) +
                                     Microseconds(ended.usage.ru_stime)));
  return 0;
}
