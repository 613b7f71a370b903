// Runs a program's dialog once on the console, as a program with no window does:
// exit status 0 when it ends normally, the failure's text on standard error and 1 otherwise;
// a dialog that ends normally with a warning gets it on standard error and status 3.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/runner/exit_status.h"
#include "shell/runner/run_dialog.h"

namespace shell {

// Runs `dialog` once and returns the exit status for the process.
int run_dialog_on_console(const Dialog& dialog);

// A dialog that returns a warning for the user when it ended normally but incompletely
// (code page 850 text; empty when there is none).
using CheckedDialog = std::function<std::string()>;

// Runs `dialog` once: a warning goes to standard error and gives kStatusIncomplete.
int run_checked_dialog_on_console(const CheckedDialog& dialog);

// Writes a failure text (code page 850) as one line on standard error, converted for a
// terminal to the user's charset (UTF-8 or ASCII), decided at the first call.
void report_on_stderr(const std::string& text);

// The same, with each `verbatim` in the text (an argument as typed) written as it is.
void report_on_stderr_keeping(const std::string& text, std::string_view verbatim);

}  // namespace shell
