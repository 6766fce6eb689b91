/*
 * Plays window manager and user towards an X server over a single Xlib connection, which the
 * constructor opens and the other methods share. Check Connected() first, since they hand display_
 * to Xlib as it is. ShownWindowOf then yields the window id that ClickAt and SendDeleteWindow
 * take. PressKey takes no window: its key events go wherever the server's input focus is.
 */
#include "tests/app/x_client.h"

#include <iterator>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "tests/app/delete_window_request.h"

namespace newton3::testing {
namespace {

// A window may go away between listing and asking: such errors are expected.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// For format 32 Xlib returns an array of longs, even where a long has 64 bits, hence the cast. A
// missing property, another type or an item count other than 1 gives no value.
std::optional<unsigned long> WindowPid(Display* display, Window window) {
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<unsigned long> pid;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      type == XA_CARDINAL && format == 32 && items == 1)
    pid = *reinterpret_cast<unsigned long*>(data);
  if (data) XFree(data);
  return pid;
}

bool TakesDeleteWindow(Display* display, Window window) {
  const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
  Atom* protocols = nullptr;
  int count = 0;
  bool takes = false;
  if (XGetWMProtocols(display, window, &protocols, &count)) {
    for (int k = 0; k < count; ++k) takes = takes || protocols[k] == deleteWindow;
    XFree(protocols);
  }
  return takes;
}

// IsViewable also requires mapped ancestors. A window already gone makes XGetWindowAttributes
// return 0, which reads as not shown.
bool IsShown(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

}  // namespace

XClient::XClient(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  // The handler holds for the whole process. Xlib's default one would end the program on the first
  // error.
  XSetErrorHandler(IgnoreXError);
}

XClient::~XClient() {
  if (display_) XCloseDisplay(display_);
}

std::optional<unsigned long> XClient::ShownWindowOf(pid_t pid) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<unsigned long> found;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return found;
  for (unsigned int k = 0; k < count && !found; ++k) {
    const Window window = children[k];
    // An empty optional equals no pid, so a window without the property is passed over.
    if (WindowPid(display_, window) == static_cast<unsigned long>(pid) && IsShown(display_, window) &&
        TakesDeleteWindow(display_, window))
      found = window;
  }
  if (children) XFree(children);
  return found;
}

void XClient::ClickAt(unsigned long window, int x, int y, unsigned int button) {
  XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  // XSync returns once the server has processed the requests, not once the program has reacted to
  // them.
  XSync(display_, False);
}

void XClient::PressKey(const char* key, std::initializer_list<const char*> held) {
  const auto code = [this](const char* name) { return XKeysymToKeycode(display_, XStringToKeysym(name)); };
  for (const char* name : held) XTestFakeKeyEvent(display_, code(name), True, CurrentTime);
  XTestFakeKeyEvent(display_, code(key), True, CurrentTime);
  XTestFakeKeyEvent(display_, code(key), False, CurrentTime);
  // Released in reverse, as fingers would: Control_L, Shift_L down, then Shift_L, Control_L up.
  for (auto name = std::rbegin(held); name != std::rend(held); ++name)
    XTestFakeKeyEvent(display_, code(*name), False, CurrentTime);
  XSync(display_, False);
}

// The qualifier is needed: unqualified, the name would find this member instead of the free
// function.
void XClient::SendDeleteWindow(unsigned long window) { testing::SendDeleteWindow(display_, window); }

}  // namespace newton3::testing
