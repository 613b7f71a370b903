// The start the window tests' X tools share: the usage line when the arguments do not fit,
// and the display opened, or a line saying there is none.
#pragma once

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

// Ends the tool `name` with status 2 and its usage line unless its arguments `fit`.
inline void need_arguments(bool fit, const char* name, const char* usage) {
  if (fit) return;
  std::fprintf(stderr, "usage: %s %s\n", name, usage);
  std::exit(2);
}

// The display for the tool `name`; when none answers, the tool ends with status 1 and says so.
inline Display* open_display(const char* name) {
  Display* display = XOpenDisplay(nullptr);
  if (display) return display;
  std::fprintf(stderr, "%s: no display\n", name);
  std::exit(1);
}

}  // namespace testing_support
