// "revidudarez --check [FICHIER]": checks a question bank and prints its findings, touching
// no other file.
#pragma once

#include <optional>

namespace questionnaire {

// Exit status of a check that found something.
inline constexpr int kStatusFindings = 4;

// When the first argument is --check, checks the bank named next (test-psy.txt when none;
// later arguments are ignored) and returns the exit status: 0 when it reads as written,
// kStatusFindings with findings, 1 when it cannot be read. nullopt for any other arguments.
std::optional<int> answer_check(int argc, char** argv);

}  // namespace questionnaire
