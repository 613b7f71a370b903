// The end of a click on the program's window: the later presses of a double or triple click,
// which a window manager answers by giving the window the keyboard again.
#pragma once

#include <X11/Xlib.h>

#include <optional>

namespace shell {

// Waits, without handling them, until the pointer's buttons have been still over the
// program's windows for one double-click interval (at most a few intervals in all); the
// presses, releases, moves and keys that came meanwhile are dropped. Returns the time of the
// last press or release among them; none when none came.
std::optional<Time> wait_for_click_end();

}  // namespace shell
