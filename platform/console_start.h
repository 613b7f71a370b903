// The process's start-up, each system's own (console_start_*.cpp): closed standard streams
// filled, the exit guard installed; and the console brought forward at a click.
#pragma once

namespace shell {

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
