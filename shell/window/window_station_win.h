// Whether windows can be shown at all: the two questions the application asks the system
// before it opens its window, through a table that a test replaces.
#pragma once

namespace shell {

struct WindowStation {
  // The process's window station is visible (the interactive desktop, not a service's or
  // a remote shell's).
  bool (*visible)();
  // A top-level window can be made (under a compatibility layer with no display it cannot).
  bool (*can_create_window)();
};

// The table in use, and the system's own.
WindowStation& window_station();
const WindowStation& real_window_station();

}  // namespace shell
