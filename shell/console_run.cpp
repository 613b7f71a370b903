// The console run of a dialog, used when no window can be shown.
#include "shell/console_run.h"

#include <csignal>
#include <string>
#include <unistd.h>

#include "shell/cp850.h"
#include "shell/failure_text.h"
#include "shell/statements.h"
#include "shell/sys.h"
#include "shell/terminal.h"

namespace shell {

void ignore_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

void report_on_stderr(const char* text) {
  std::string shown = is_utf8_terminal(STDERR_FILENO) ? cp850_to_utf8(text) : std::string(text);
  shown.push_back('\n');
  sys::write_all(STDERR_FILENO, shown.data(), shown.size());
}

int run_dialog_on_console(Dialog dialog) {
  ignore_broken_pipes();
  try {
    dialog();
    flush(console_output());
    return 0;
  } catch (...) {
    std::string text = with_full_stop(current_failure_message());
    console_output().flush();  // what the dialog showed comes before the failure
    take_io_error();
    report_on_stderr(text.c_str());
    return 1;
  }
}

}  // namespace shell
