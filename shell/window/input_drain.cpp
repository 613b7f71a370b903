// The dialog runs inside the button's callback, so the events of the clicks and keys made
// meanwhile wait in the queue of the X connection; they are taken out here, unhandled.
#include "shell/window/input_drain.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "shell/window/program_input.h"

namespace shell {

Bool is_program_input(Display*, XEvent* event, XPointer) {
  switch (event->type) {
    case ButtonPress:
    case ButtonRelease:
    case KeyPress:
    case KeyRelease:
    case MotionNotify:
      return fl_find(event->xany.window) ? True : False;
    default:
      return False;
  }
}

void drop_pending_input() {
  if (!fl_display) return;
  XSync(fl_display, False);  // every event the server holds for the program is now queued
  XEvent event;
  while (XCheckIfEvent(fl_display, &event, is_program_input, nullptr)) {
  }
  // A press whose release was dropped must not leave a widget capturing the pointer, and
  // the toolkit's record of held keys is read again from the server.
  Fl::pushed(nullptr);
  Fl::event_clicks(0);
  Fl::get_key(0);
}

}  // namespace shell
