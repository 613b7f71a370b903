// Runs a program's dialog once on the console, as a program with no window does:
// exit status 0 when it ends normally, the failure's text on standard error and 1 otherwise.
#pragma once

namespace shell {

// A program's whole dialog over the process's console.
using Dialog = void (*)();

// Runs `dialog` once and returns the exit status for the process.
int run_dialog_on_console(Dialog dialog);

// Writes a failure text (code page 850) on standard error, converted for a UTF-8 terminal.
void report_on_stderr(const char* text);

// Makes a closed reader of the output an I/O failure of the write instead of a signal.
void ignore_broken_pipes();

}  // namespace shell
