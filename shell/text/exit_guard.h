// What a program killed by a signal leaves behind: the file being written cut back to its
// last whole line, no temporary copy; then the program ends as the signal would end it.
#pragma once

#include "shell/text/sys.h"

namespace shell {

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT cut and remove as below before ending the program.
void install_exit_guard();

// The file written now, cut back to `whole_lines` bytes on such a signal (one at a time).
void guard_output(sys::Handle fd, sys::Offset whole_lines);

// Moves the mark of the guarded file `fd` to the end of its last whole line that reached it.
void guard_mark(sys::Handle fd, sys::Offset whole_lines);

// Stops guarding the file `fd` (it is being closed).
void unguard_output(sys::Handle fd);

// A temporary file removed on such a signal, until unguard_temp_name() (one at a time).
void guard_temp_name(const char* name);

// Stops removing the temporary file (renamed or removed by now).
void unguard_temp_name();

}  // namespace shell
