// A plain window standing where a terminal opened from a menu would be (user-specified
// position 192,107, 600×400), titled "Terminal"; it lives until it is killed.
// Usage: xplaced
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xplaced: no display\n");
    return 1;
  }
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
