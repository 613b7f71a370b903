// The one way a dialog runs, from a click or from the console: run it, write out the
// console, and hand the text of any failure that left it to a reporter.
#pragma once

#include <functional>
#include <string>

namespace shell {

// A program's whole dialog.
using Dialog = std::function<void()>;

// Receives the text of a failure, in code page 850, full stop rule applied.
using FailureReporter = std::function<void(const std::string& text)>;

// When the line naming a failure's file goes to standard error: after the report on a
// console (message line, then file line), before it when the report is a box that waits
// for OK, so that the terminal names the file while the box is up.
enum class FileLine { after_report, before_report };

// Runs `dialog`, then writes out the console output and checks that write. On a failure
// (the dialog's or that write's) the console is written out again, the pending error is
// dropped, and `report` gets the failure's text; a failure that concerns a named file also
// gets the line naming it on standard error, where `order` says. True when the dialog ended
// normally.
bool run_dialog(const Dialog& dialog, const FailureReporter& report, FileLine order = FileLine::after_report);

}  // namespace shell
