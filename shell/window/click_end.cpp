// The wait happens inside the button's callback, so the toolkit must not dispatch: the X
// connection is read directly, and only the pointer's and the keyboard's events of the
// program's windows are taken out of its queue; every other event stays for the toolkit.
#include "shell/window/click_end.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>

#include "platform/posix/sys_posix.h"
#include "shell/window/program_input.h"

namespace shell {
namespace {

using Clock = std::chrono::steady_clock;

// The longest pause between the clicks of a double click that desktops commonly take for one.
constexpr std::chrono::milliseconds kDoubleClick{400};
// However long the clicks go on, the keyboard goes where the questions are after this.
constexpr std::chrono::milliseconds kLongest{2000};

}  // namespace

std::optional<Time> wait_for_click_end() {
  if (!fl_display) return std::nullopt;
  const Clock::time_point start = Clock::now();
  Clock::time_point still_until = start + kDoubleClick;
  std::optional<Time> last;
  for (;;) {
    XEvent event;
    while (XCheckIfEvent(fl_display, &event, is_program_input, nullptr)) {
      if (event.type == ButtonPress || event.type == ButtonRelease) {
        last = event.xbutton.time;
        still_until = Clock::now() + kDoubleClick;
      }
    }
    Clock::time_point end = std::min(still_until, start + kLongest);
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) break;
    // A failed wait ends the wait: the keyboard then goes to the terminal at once.
    if (sys::wait_readable(ConnectionNumber(fl_display), static_cast<int>(left)) < 0) break;
  }
  return last;
}

}  // namespace shell
