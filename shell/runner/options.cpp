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
    {"--help", "  --help     affiche cette aide\n",
     [](Command& c) -> std::optional<int> { return answer_with(help_text(c.program)); }},
    {"--version", "  --version  affiche la version\n",
     [](Command& c) -> std::optional<int> { return answer_with(std::string(c.program.name) + " " PROGRAM_VERSION); }},
    {"--console", "  --console  lance {dialogue} une fois dans la console, sans fen\x88tre\n",
     [](Command& c) -> std::optional<int> {
       c.console = true;
       return std::nullopt;
     },
     OptionKind::setting},
};

// An option's help lines with the program's dialog in place of "{dialogue}".
std::string help_lines(const Option& option, const ProgramInfo& program) {
  static constexpr std::string_view kDialog = "{dialogue}";
  std::string lines(option.help);
  for (std::size_t at = lines.find(kDialog); at != std::string::npos; at = lines.find(kDialog, at))
    lines.replace(at, kDialog.size(), program.dialog);
  return lines;
}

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

void refuse_missing_value(std::string_view option, const ProgramInfo& program) {
  const std::string text = "L'option \xAE " + std::string(option) + " \xAF demande une valeur : " + std::string(option) +
                           "=VALEUR ; \xAE " + program.name + " --help \xAF donne la liste des options.";
  report_on_stderr_keeping(text, option);
}

// Does the work of every option named of `kind`, in command-line order; the first status given
// ends the reading.
std::optional<int> work_of_kind(const std::vector<const Option*>& named, OptionKind kind, Command& command) {
  for (const Option* option : named)
    if (option->kind == kind)
      if (auto status = option->work(command)) return status;
  return std::nullopt;
}

}  // namespace

std::span<const Option> options_of_both_programs() { return kBothPrograms; }

std::string help_text(const ProgramInfo& program) {
  std::string text = std::string(program.about) + "Options :\n";
  for (const auto& table : {options_of_both_programs(), program.options})
    for (const Option& option : table) text += help_lines(option, program);
  return text + program.closing;
}

std::optional<std::string_view> Command::value(std::string_view option) const {
  std::optional<std::string_view> found;
  for (const auto& [name, given] : values)
    if (name == option) found = given;
  return found;
}

std::optional<int> read_command(int argc, char** argv, Command& command) {
  std::vector<const Option*> named;
  bool options_ended = false;
  const std::vector<std::string>& args = sys::arguments(argc, argv);
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string_view argument = args[i];
    if (options_ended || argument.empty() || argument[0] != '-') {
      command.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // "--name=VALUE" names the option before its '='.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    const Option* option = find_option(name, command.program);
    if (!option || (equals != std::string_view::npos && !option->takes_value)) {
      refuse(argument, command.program);
      return kStatusUsage;
    }
    named.push_back(option);
    if (!option->takes_value) continue;
    if (equals != std::string_view::npos) {
      command.values.emplace_back(option->name, argument.substr(equals + 1));
    } else if (i + 1 < args.size() && !args[i + 1].starts_with('-')) {
      command.values.emplace_back(option->name, args[++i]);
    } else {
      refuse_missing_value(option->name, command.program);
      return kStatusUsage;
    }
  }
  // Settings first, so that an answer or a start sees the whole command; an answer acts alone
  // and touches nothing, wherever a start stands.
  for (OptionKind kind : {OptionKind::setting, OptionKind::answer, OptionKind::start})
    if (auto status = work_of_kind(named, kind, command)) return status;
  return std::nullopt;
}

}  // namespace shell
