// No X call happens while a dialog runs, so a lost display is noticed between dialogs: the
// console output is written out and no file is open; the process then ends at once, as
// nothing of the toolkit can be used any more.
#include "shell/window/x_failures.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>

#include "shell/runner/console_run.h"
#include "shell/text/statements.h"

namespace shell {
namespace {

[[noreturn]] void connection_lost() {
  flush_dropping_error(console_output());  // a console that cannot be written has nothing more to lose
  report_on_stderr("Connexion \x85 l'affichage perdue.");
  std::_Exit(kStatusFailed);
}

int on_io_error(Display*) { connection_lost(); }

// A window or drawing gone from under the toolkit is a window destroyed by another client;
// other errors of a request leave the window usable and are ignored.
int on_error(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) connection_lost();
  return 0;
}

// The toolkit forgets a window before it destroys it: a window it still knows that is
// destroyed was destroyed by someone else.
int on_event(void* event, void*) {
  const XEvent* e = static_cast<const XEvent*>(event);
  if (e->type == DestroyNotify && e->xdestroywindow.window == e->xdestroywindow.event &&
      fl_find(e->xdestroywindow.window))
    connection_lost();
  return 0;
}

}  // namespace

void install_x_failure_handlers() {
  XSetErrorHandler(on_error);
  XSetIOErrorHandler(on_io_error);
  Fl::add_system_handler(on_event, nullptr);
}

}  // namespace shell
