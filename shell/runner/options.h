// The two options a program answers without opening a window or touching a file: --help
// prints its usage text and --version its name and version, in the user's charset.
#pragma once

#include <optional>

#include "shell/runner/program_info.h"

namespace shell {

// When the only argument is --help or --version, answers it and returns the exit status
// (kStatusDone, or kStatusFailed when standard output cannot be written); otherwise nullopt, every argument ignored.
std::optional<int> answer_option(int argc, char** argv, const ProgramInfo& program);

}  // namespace shell
