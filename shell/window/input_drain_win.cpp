// The dialog runs inside the button's message, so the clicks and keys made meanwhile wait
// in the thread's input queue; they are taken out here, unhandled. Other messages (paint,
// a close of the window) stay queued.
#include "shell/window/input_drain.h"

#include <windows.h>

namespace shell {

void drop_pending_input() {
  MSG message;
  while (PeekMessageW(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
  }
  while (PeekMessageW(&message, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
}

}  // namespace shell
