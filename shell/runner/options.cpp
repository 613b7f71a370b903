// The options of both programs and the reading of a command line; --help and --version in the
// user's charset with LF ends, read on a terminal or through a pager, not kept as a transcript.
#include "shell/runner/options.h"

#include <span>
#include <string>

#include "shell/runner/console_run.h"
#include "shell/runner/failure_text.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"

namespace shell {

namespace {

// Writes a user's text on standard output: done, or failed with the write's message on
// standard error.
int answer_with(const std::string& text) {
  start_console();
  if (write_user_lines(text)) return kStatusDone;
  report_on_stderr(with_full_stop(io_message(take_io_error())));
  return kStatusFailed;
}

// The options of both programs, one entry each; a program's own are in its ProgramInfo.
const Option kBothPrograms[] = {
    {"--help", [](Command& c) -> std::optional<int> { return answer_with(c.program.usage); }},
    {"--version",
     [](Command& c) -> std::optional<int> { return answer_with(std::string(c.program.name) + " " PROGRAM_VERSION); }},
    {"--console", [](Command& c) -> std::optional<int> {
       c.console = true;
       return std::nullopt;
     }},
};

const Option* find_option(std::string_view name, const ProgramInfo& program) {
  for (const auto& table : {std::span<const Option>(kBothPrograms), program.options})
    for (const Option& option : table)
      if (option.name == name) return &option;
  return nullptr;
}

void refuse(std::string_view argument, const ProgramInfo& program) {
  const std::string text = "Option inconnue : \xAE " + std::string(argument) + " \xAF ; \xAE " + program.name +
                           " --help \xAF donne la liste des options.";
  report_on_stderr_keeping(text, argument);
}

}  // namespace

std::optional<int> read_command(int argc, char** argv, Command& command) {
  std::vector<const Option*> named;
  bool options_ended = false;
  const std::vector<std::string>& args = sys::arguments(argc, argv);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (options_ended || argument.empty() || argument[0] != '-') {
      command.operands.push_back(argument);
    } else if (argument == "--") {
      options_ended = true;
    } else if (const Option* option = find_option(argument, command.program)) {
      named.push_back(option);
    } else {
      refuse(argument, command.program);
      return kStatusUsage;
    }
  }
  for (const Option* option : named)
    if (auto status = option->work(command)) return status;
  return std::nullopt;
}

}  // namespace shell
