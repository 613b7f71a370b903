// The command line: a table of options per program, each a name, its kind and what it does,
// all read before any acts. An option that is not in the table is refused, touching nothing.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/runner/program_info.h"

namespace shell {

// What the command line leaves to the run once its options have done their work.
struct Command {
  explicit Command(const ProgramInfo& of) : program(of) {}
  const ProgramInfo& program;
  std::vector<std::string_view> operands;  // the arguments that are not options, in order
  bool console = false;                    // the dialog once on the console, no window
  // The values given to the options that take one, in command-line order: name, value.
  std::vector<std::pair<std::string_view, std::string_view>> values;

  // The value last given to `option` ("--client"), if any.
  std::optional<std::string_view> value(std::string_view option) const;
};

// What an option does: it either ends the program with an exit status or changes the command
// (or its folder) and returns nullopt, so that the next option and then the run go on.
using OptionWork = std::optional<int> (*)(Command& command);

// When an option does its work, once the whole command line is read.
enum class OptionKind {
  setting,  // first, in command-line order: it only changes the command (--console, --client)
  answer,   // then, the first of them alone: it gives the program's status (--help, --check)
  start,    // last, when nothing answered: it prepares the run (--menu)
};

struct Option {
  std::string_view name;  // as typed: "--help"
  // Its lines in the --help text, code page 850, each ended by '\n', the first beginning with
  // two spaces and the name. In the options of both programs, "{dialogue}" stands for the
  // program's ProgramInfo::dialog.
  std::string_view help;
  OptionWork work;
  OptionKind kind = OptionKind::answer;
  bool takes_value = false;  // "--name=VALUE", or "--name VALUE" when VALUE does not begin with '-'
};

// Reads the command line against the program's own options and those of both programs
// (--help, --version, --console). Every argument before "--" that begins with '-' must name
// one, with its value when it takes one: else a French line on standard error names it and the
// status is kStatusUsage, with nothing run. The other arguments, and all of those after "--",
// are operands. Then the options named do their work by kind: the settings, then the first
// answer alone (it gives the status), else the starts. nullopt: run the program as `command`
// now says.
std::optional<int> read_command(int argc, char** argv, Command& command);

// The options of both programs, before each program's own in the table that is read.
std::span<const Option> options_of_both_programs();

// The --help text of `program`: its about text, then "Options :" and the help lines of both
// programs' options and of its own, in table order, then its closing text.
std::string help_text(const ProgramInfo& program);

}  // namespace shell
