// A process owning terminal-like windows, as a terminal does, that runs a command as its
// child: COUNT windows titled "Owner 1"... with its own pid as _NET_WM_PID and HOST ("-" for
// this machine) as WM_CLIENT_MACHINE. It ends with the command's status.
// Usage: xowner COUNT HOST COMMAND [ARGUMENT...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/x_tool.h"

int main(int argc, char** argv) {
  testing_support::need_arguments(argc >= 4, "xowner", "COUNT HOST COMMAND [ARGUMENT...]");
  Display* display = testing_support::open_display("xowner");
  char host[256] = {};
  if (std::strcmp(argv[2], "-") == 0)
    gethostname(host, sizeof host - 1);
  else
    std::snprintf(host, sizeof host, "%s", argv[2]);
  long pid = getpid();
  int screen = DefaultScreen(display);
  for (int i = 1; i <= std::atoi(argv[1]); ++i) {
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 400, 300, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    std::string title = "Owner " + std::to_string(i);
    XStoreName(display, window, title.c_str());
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&pid), 1);
    XChangeProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<unsigned char*>(host), static_cast<int>(std::strlen(host)));
    XMapWindow(display, window);
  }
  XFlush(display);
  pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  int status = 0;
  for (;;) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
    }
    if (waitpid(child, &status, WNOHANG) == child) break;
    pollfd p{ConnectionNumber(display), POLLIN, 0};
    poll(&p, 1, 100);
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
