// The questionnaire dialog run in-process for tests: a small bank, typed answers, sources of
// fixed reals, and a run that also gives the number of answers the input lacked.
#pragma once

#include <string>
#include <string_view>

#include "questionnaire/order_draw.h"
#include "tests/support/dialog_run.h"

namespace testing_support {

// A source that always gives `x`.
questionnaire::UniformSource constant(double x);

// A bank whose question q has code line "code q" and display lines "q.1" to "q.4".
std::string small_bank();
// Writes small_bank() as the bank of the current folder, where a run reads it.
void write_small_bank();

// The typed input of `turns` questions all answered `c` then `f`, one number a line.
std::string same_answers(int c, int f, int turns = 80);
// The same with the answers typed as given (leading zeros, signs, words).
std::string same_answers(std::string_view c, std::string_view f, int turns = 80);

// The typed input of 80 questions whose answers start at `c` and `f` and go round their ranges
// (0 to 3, 0 to 2) from one question to the next, one number a line.
std::string cycling_answers(int c, int f);

// A questionnaire run, with the number of answers that the console input lacked.
struct QuestionnaireRun : DialogRun {
  int missing = 0;
};

// Runs the questionnaire in the current folder over the typed `input`, drawing with `source`.
QuestionnaireRun run_questions(const std::string& input, const questionnaire::UniformSource& source = constant(0));

}  // namespace testing_support
