// "revidudarez --check [FICHIER]": checks a question bank and prints its findings, touching
// no other file.
#pragma once

#include <optional>

namespace bank_check {

// When the first argument is --check, checks the bank named next (test-psy.txt when none;
// later arguments are ignored) and returns the exit status (shell/runner/exit_status.h):
// done when it reads as written, findings, or failed when it cannot be read. nullopt for any
// other arguments.
std::optional<int> answer_check(int argc, char** argv);

}  // namespace bank_check
