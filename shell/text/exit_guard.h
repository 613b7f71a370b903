// What a program ended from outside leaves behind (a signal on POSIX systems; Ctrl+C,
// Ctrl+Break, a closed console, logoff or shutdown on Windows): the file being written cut
// back to its last whole line, no temporary copy; then the program ends as that would end it.
#pragma once

#include "shell/text/sys.h"

namespace shell {

// Makes those events cut and remove as below before ending the program (exit_guard_*.cpp).
void install_exit_guard();

// The file written now, cut back to `whole_lines` bytes on such an event (one at a time).
void guard_output(sys::Handle fd, sys::Offset whole_lines);

// Moves the mark of the guarded file `fd` to the end of its last whole line that reached it.
void guard_mark(sys::Handle fd, sys::Offset whole_lines);

// Stops guarding the file `fd` (it is being closed).
void unguard_output(sys::Handle fd);

// For the handlers, which may run at any point of the program (or beside it, on Windows):
// the guarded file and its mark, read without a lock; false when no file is guarded.
bool guarded_output(sys::Handle& fd, sys::Offset& whole_lines);

}  // namespace shell
