// Running a dialog and reporting its failure, the same for both ways a program runs.
#include "shell/runner/run_dialog.h"

#include "shell/runner/console_run.h"
#include "shell/runner/failure_text.h"
#include "shell/text/statements.h"

namespace shell {

bool run_dialog(const Dialog& dialog, const FailureReporter& report, FileLine order) {
  std::string text, file_line;
  try {
    dialog();
    flush(console_output());
    return true;
  } catch (...) {
    text = with_full_stop(current_failure_message());
    file_line = current_failure_file_line();
  }
  // What the dialog showed comes before the failure's report; a second failure of this
  // write is not reported over the first.
  flush_dropping_error(console_output());
  // The file a failure concerns is named on standard error whatever the reporter is (the
  // error box keeps the message alone).
  if (order == FileLine::before_report && !file_line.empty()) report_on_stderr(file_line);
  try {
    report(text);
  } catch (...) {
    // A reporter that fails (no memory for the box) has nowhere left to report to.
  }
  if (order == FileLine::after_report && !file_line.empty()) report_on_stderr(file_line);
  return false;
}

}  // namespace shell
