// The name and icon by which docks and task bars know a window: its class (WM_CLASS) and
// its icon (_NET_WM_ICON), both set before the window is first mapped.
#pragma once

#include <span>

#include "shell/runner/program_info.h"

class Fl_Window;

namespace shell {

// Gives `window`, and every window created later without an icon of its own, the icon.
void set_window_icon(Fl_Window& window, std::span<const IconImage> icon);

// Shows `window` with `name` as both parts of its class (instance and class name).
void show_with_class(Fl_Window& window, const char* name);

}  // namespace shell
