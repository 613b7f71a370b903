// The entry both programs share: the options read, then the program's form in its window
// when a display answers, else its dialog once on the console; a menu start's end kept readable.
#pragma once

#include "shell/runner/options.h"
#include "shell/runner/program_info.h"
#include "shell/window/application.h"

namespace shell {

// How a program runs once its options are read and none of them answered.
struct ProgramRun {
  // Runs the dialog once on the console (--console, or no display); gives the exit status.
  int (*on_console)(const Command& command);
  // Creates the program's forms in the application, whose window then runs.
  void (*in_window)(TApplication& app, const Command& command);
};

// Reads the options of `program` from the command line, ends there with the status of one
// that answers, else runs as `run` says and gives the exit status.
int start_program(int argc, char** argv, const ProgramInfo& program, const ProgramRun& run);

}  // namespace shell
