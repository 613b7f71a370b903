// The --check option: the bank read through its channel, the report on standard output in
// the user's encoding, a failure on standard error as a console run gives it.
#include "bank_check/check_command.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "bank_check/bank_check.h"
#include "formats/result_format.h"
#include "shell/runner/console_run.h"
#include "shell/runner/run_dialog.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"

namespace bank_check {
namespace {

// How the line naming the file shows an empty name: quoted, so that it still says what was asked.
constexpr const char* kEmptyName = "\xAE \xAF";

// The bank's findings; a failure on an empty name is named by kEmptyName, as no file can be.
std::vector<Finding> check_named(const std::string& name) {
  try {
    return check_bank(name);
  } catch (const shell::IoFailure& e) {
    if (!name.empty() || !e.file_line().empty()) throw;
    shell::set_io_error(e.code());
    shell::note_io_file(kEmptyName, shell::kReading);
    shell::io_check();
    throw;
  }
}

}  // namespace

std::optional<int> answer_check(shell::Command& command) {
  const std::string name(command.operands.empty() ? std::string_view(formats::kBankName) : command.operands[0]);
  shell::start_console();
  std::size_t findings = 0;
  bool ok = shell::run_dialog(
      [&] {
        std::vector<Finding> found = check_named(name);
        findings = found.size();
        if (shell::write_user_lines(check_report(name, found), name)) return;
        // The write's own code when it left one, else a broken output.
        int code = shell::take_io_error();
        throw shell::IoFailure(code != 0 ? code : EPIPE);
      },
      shell::report_on_stderr);
  if (!ok) return shell::kStatusFailed;
  return findings == 0 ? shell::kStatusDone : shell::kStatusFindings;
}

}  // namespace bank_check
