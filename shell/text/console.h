// The process's two console channels, opened at first use and kept to the end, and the
// start-up that makes console failures reportable instead of fatal.
#pragma once

#include "shell/text/text_file.h"

namespace shell {

// Standard input and standard output as text channels.
TextFile& console_input();
TextFile& console_output();

// When standard input is a terminal, discards what was typed there and not yet read: in the
// terminal and in the console input channel. A pipe or a file keeps its input.
void drop_typed_ahead();

// The same for the channel `input` reading the handle fd.
void drop_typed_ahead(sys::Handle fd, TextFile& input);

// At a click, before a dialog: brings the console window to the front with the keyboard
// focus, so that the first answer can be typed at once (Windows). A terminal on POSIX
// systems is the user's own window: nothing is done there.
void bring_console_forward();

// Run once at program start: a closed standard stream is opened on the null device, the exit
// guard is installed (exit_guard.h), and, on POSIX systems, a closed reader of the output or
// a file at the size limit becomes an I/O failure of the write (SIGPIPE and SIGXFSZ ignored)
// instead of a signal that would lose the open files.
void start_console();

}  // namespace shell
