// --help and --version, written in the user's charset with LF line ends: they are read on a
// terminal or through a pager, not kept as a transcript.
#include "shell/runner/options.h"

#include <string>
#include <string_view>

#include "shell/runner/console_run.h"
#include "shell/runner/failure_text.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"

namespace shell {

std::optional<int> answer_option(int argc, char** argv, const ProgramInfo& program) {
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option != "--help" && option != "--version") return std::nullopt;
  start_console();
  std::string text = option == "--version" ? std::string(program.name) + " " PROGRAM_VERSION : program.usage;
  if (write_user_lines(text)) return kStatusDone;
  report_on_stderr(with_full_stop(io_message(take_io_error())));
  return kStatusFailed;
}

}  // namespace shell
