// The command line: a table of options per program, each a name and what it does, read
// before anything else runs. An option that is not in the table is refused, touching nothing.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "shell/runner/program_info.h"

namespace shell {

// What the command line leaves to the run once its options have done their work.
struct Command {
  explicit Command(const ProgramInfo& of) : program(of) {}
  const ProgramInfo& program;
  std::vector<std::string_view> operands;  // the arguments that are not options, in order
  bool console = false;                    // the dialog once on the console, no window
};

// What an option does, in the order the command line names the options: it either ends
// the program with an exit status (an option that answers, as --help does) or changes the
// command and returns nullopt, so that the next option and then the run go on.
using OptionWork = std::optional<int> (*)(Command& command);

struct Option {
  std::string_view name;  // as typed: "--help"
  OptionWork work;
};

// Reads the command line against the program's own options and those of both programs
// (--help, --version, --console). Every argument before "--" that begins with '-' must name
// one: else a French line on standard error names it and the status is kStatusUsage, with
// nothing run. The other arguments, and all of those after "--", are operands. Then each
// option named does its work; the first that answers gives the status. nullopt: run the program
// as `command` now says.
std::optional<int> read_command(int argc, char** argv, Command& command);

}  // namespace shell
