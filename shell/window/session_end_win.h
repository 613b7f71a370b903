// Logoff and shutdown for a program that links the window calls: the system then asks its
// windows rather than its console handler, and the form's thread may be in a dialog.
#pragma once

namespace shell {

// Starts, once, a thread with a hidden window that lets the session end and, when it does,
// leaves the files as a closed console leaves them (exit_guard_win.h).
void watch_session_end();

// Waits until the watcher's window is made or refused: the first window that a process makes
// decides whether it can make any (under wine, whether a display answers), and the window
// probe must not race it.
void wait_for_session_watch();

}  // namespace shell
