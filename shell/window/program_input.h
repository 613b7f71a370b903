// The events that are input to the program's own windows: presses, releases and moves of
// the pointer, and keys. Both the drop after a dialog and the wait for a click's end take them.
#pragma once

#include <X11/Xlib.h>

namespace shell {

// True for a pointer or key event of one of the toolkit's windows (a predicate of XCheckIfEvent).
Bool is_program_input(Display*, XEvent* event, XPointer);

}  // namespace shell
