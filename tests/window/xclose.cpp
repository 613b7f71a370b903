// Asks an X window to close as a window manager's close button does (WM_DELETE_WINDOW),
// for tests that run without a window manager. Usage: xclose WINDOW-ID
#include <X11/Xlib.h>

#include <cstdlib>

#include "tests/support/x_tool.h"

int main(int argc, char** argv) {
  testing_support::need_arguments(argc == 2, "xclose", "WINDOW-ID");
  Display* display = testing_support::open_display("xclose");
  Window window = std::strtoul(argv[1], nullptr, 0);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}
