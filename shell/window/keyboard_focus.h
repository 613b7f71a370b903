// Which window has the keyboard, and giving it to a window: through the window manager
// (_NET_ACTIVE_WINDOW) where one runs, else by setting the X input focus directly.
#pragma once

#include <X11/Xlib.h>

namespace shell {

// True when a window manager that activates windows on request (EWMH) is running.
bool manager_activates(Display* d);

// The window with the keyboard: the window manager's active window where one runs, else the
// X input focus (which may be PointerRoot or None). None when unknown.
Window keyboard_window(Display* d);

// Asks the window manager to activate `target` for the user's action at `when`; `from` is
// the program's window the request comes from (None when unknown).
void ask_activation(Display* d, Window target, Time when, Window from);

// Gives `target` the keyboard: asks the window manager where one runs, else sets the input
// focus. A target that is gone is passed over.
void give_keyboard(Display* d, Window target, Time when, Window from);

// The server's time now, read back from a property change on a window of the program's own.
Time server_time(Display* d);

}  // namespace shell
