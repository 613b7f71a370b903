// Runs a program's dialog once on the console, as a program with no window does:
// exit status 0 when it ends normally, the failure's text on standard error and 1 otherwise.
#pragma once

#include <string>

#include "shell/runner/run_dialog.h"

namespace shell {

// Runs `dialog` once and returns the exit status for the process.
int run_dialog_on_console(const Dialog& dialog);

// Writes a failure text (code page 850) as one line on standard error, converted for a
// UTF-8 terminal.
void report_on_stderr(const std::string& text);

}  // namespace shell
