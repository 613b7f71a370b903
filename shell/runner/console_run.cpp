// The console run of a dialog, used when no window can be shown.
#include "shell/runner/console_run.h"

#include <unistd.h>

#include "shell/text/cp850.h"
#include "shell/text/sys.h"
#include "shell/text/terminal.h"

namespace shell {

void report_on_stderr(const std::string& text) {
  std::string shown = is_utf8_terminal(STDERR_FILENO) ? cp850_to_utf8(text) : text;
  shown.push_back('\n');
  sys::write_all(STDERR_FILENO, shown.data(), shown.size());
}

int run_dialog_on_console(const Dialog& dialog) {
  return run_dialog(dialog, report_on_stderr) ? kStatusDone : kStatusFailed;
}

int run_checked_dialog_on_console(const CheckedDialog& dialog) {
  std::string warning;
  if (!run_dialog([&] { warning = dialog(); }, report_on_stderr)) return kStatusFailed;
  if (warning.empty()) return kStatusDone;
  report_on_stderr(warning);
  return kStatusIncomplete;
}

}  // namespace shell
