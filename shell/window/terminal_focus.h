// The keyboard follows the dialog: at a click, the terminal window the console runs in is
// brought to the front with the focus, so that the first answer can be typed at once.
#pragma once

class Fl_Window;

namespace shell {

// When standard input is a terminal whose window can be found on the display (WINDOWID, unless
// it names a window of a process of this host that is no ancestor; else the one window of the
// nearest ancestor process on this host), asks the window manager to activate it, with the
// time of the event being handled; `from` is the window clicked. After a click (`clicked`),
// then waits for the click's end (click_end.h) and, when more presses came, asks again with
// the time of the last press or release. Otherwise does nothing.
void activate_terminal(Fl_Window& from, bool clicked);

}  // namespace shell
