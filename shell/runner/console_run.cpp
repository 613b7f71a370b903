// The console run of a dialog, used when no window can be shown.
#include "shell/runner/console_run.h"

#include "platform/sys.h"
#include "shell/runner/user_text.h"
#include "shell/text/terminal.h"

namespace shell {

void report_on_stderr_keeping(const std::string& text, std::string_view verbatim) {
  // Decided at the first report, as a console channel decides at its opening.
  static const Charset display = display_charset(sys::standard(sys::Stream::error));
  std::string shown;
  append_keeping(display, text, verbatim, shown);
  shown.push_back('\n');
  sys::write_all(sys::standard(sys::Stream::error), shown.data(), shown.size());
}

void report_on_stderr(const std::string& text) { report_on_stderr_keeping(text, {}); }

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
