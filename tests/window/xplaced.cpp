// A plain window standing where a terminal opened from a menu would be (user-specified
// position 192,107, 600×400), titled "Terminal"; it lives until it is killed.
// Usage: xplaced
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/support/x_tool.h"

int main() {
  Display* display = testing_support::open_display("xplaced");
  int screen = DefaultScreen(display);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 192, 107, 600, 400, 0,
                                      BlackPixel(display, screen), WhitePixel(display, screen));
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = 192;
  hints.y = 107;
  hints.width = 600;
  hints.height = 400;
  XSetWMNormalHints(display, window, &hints);
  XStoreName(display, window, "Terminal");
  XMapWindow(display, window);
  XFlush(display);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
  }
}
