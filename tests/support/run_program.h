// Runs a built program as a user would from a script: in a folder, with bytes piped
// to its standard input, capturing its output, error output and exit status.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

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

// A program left running: its process, and the pipe its standard input reads.
struct StartedProgram {
  pid_t pid = -1;
  int input = -1;  // the writing end; the test writes answers to it and closes it
};

// Starts `program` in the current folder with no display, its standard input a pipe and its
// output thrown away; `in_child`, when given, runs in the child just before the program;
// `args` follow the program's name.
StartedProgram start_on_pipe(const std::string& program, const std::function<void()>& in_child = {},
                             const std::vector<std::string>& args = {});

}  // namespace testing_support
