// What a program ended from outside leaves behind (a signal on POSIX systems; Ctrl+C,
// Ctrl+Break, a closed console, logoff or shutdown on Windows): the file being written cut
// back to its last whole line, no temporary copy; then the program ends as that would end it.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/sys.h"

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

// The console output written to `fd` from `buffer`: such an event first writes the buffer's
// bytes up to its mark, the end of its last whole line (one console at a time).
void guard_console(sys::Handle fd, const char* buffer);

// Sets the mark of the guarded console whose buffer is `buffer`: its first `whole_lines`
// bytes end a line and are not written yet (0 from the moment a write of them starts).
void console_mark(const char* buffer, std::size_t whole_lines);

// Stops guarding the console whose buffer is `buffer` (the channel goes).
void unguard_console(const char* buffer);

// The guarded console: its handle, its buffer, and the bytes of whole lines at its start.
struct GuardedConsole {
  sys::Handle fd = sys::kNoHandle;
  const char* buffer = nullptr;
  std::size_t whole_lines = 0;
};

// For the handlers: the guarded console, read without a lock; nothing when no console is
// guarded or it holds no whole line.
std::optional<GuardedConsole> guarded_console();

// What the handlers do first: writes the guarded console's whole lines, never waiting long
// on a reader that does not read (a full pipe drops them). Async-signal-safe on POSIX.
void write_console_lines();

}  // namespace shell
