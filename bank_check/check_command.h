// "revidudarez --check [FICHIER]": checks a question bank and prints its findings, touching
// no other file.
#pragma once

#include <optional>

#include "shell/runner/options.h"

namespace bank_check {

// The --check option: checks the bank named by the first operand (test-psy.txt when none;
// later operands are ignored) and returns the exit status (shell/runner/exit_status.h):
// done when it reads as written, findings, or failed when it cannot be read.
std::optional<int> answer_check(shell::Command& command);

}  // namespace bank_check
