// Runs a built program as a user would from a script: in a folder, with bytes piped
// to its standard input, capturing its output, error output and exit status.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct ProgramRun {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs `program` in folder `dir` with `input` as its whole standard input and no display;
// `display`, when given, is set as DISPLAY; `args` follow the program's name. The standard
// streams in `closed` (0, 1, 2) are closed when the program starts instead (out or err is then
// empty).
ProgramRun run_program(const std::string& program, const std::string& dir, std::string_view input,
                       const std::string& display = "", const std::vector<std::string>& args = {},
                       std::initializer_list<int> closed = {});

}  // namespace testing_support
