// Runs of the questionnaire dialog for tests, over the console channels of dialog_run.h, and
// the bank and answers they are given.
#include "tests/support/questionnaire_run.h"

#include "formats/result_format.h"
#include "questionnaire/dialog.h"
#include "tests/support/temp_dir.h"

namespace testing_support {

// Typed answers from same_answers or cycling_answers go to run_questions, which hands them through
// run_dialog to the questionnaire. The bank travels separately, as a file in the current folder,
// so write_small_bank has to come before a run meant to read it.
questionnaire::UniformSource constant(double x) {
  return [x] { return x; };
}

std::string small_bank() {
  std::string bank;
  for (int q = 1; q <= 80; ++q) {
    bank += "code " + std::to_string(q) + "\r\n";
    for (int n = 1; n <= 4; ++n) bank += std::to_string(q) + "." + std::to_string(n) + "\r\n";
  }
  return bank;
}

void write_small_bank() { write_file(formats::kBankName, small_bank()); }

std::string same_answers(int c, int f, int turns) {
  return same_answers(std::to_string(c), std::to_string(f), turns);
}

std::string same_answers(std::string_view c, std::string_view f, int turns) {
  std::string in;
  for (int i = 0; i < turns; ++i) in.append(c).append("\n").append(f).append("\n");
  return in;
}

std::string cycling_answers(int c, int f) {
  std::string in;
  // Starting at 2 and 1, the pairs run 2/1, 3/2, 0/0, 1/1, and repeat after 12 questions.
  for (int i = 0; i < 80; ++i) in += std::to_string((c + i) % 4) + "\n" + std::to_string((f + i) % 3) + "\n";
  return in;
}

QuestionnaireRun run_questions(const std::string& input, const questionnaire::UniformSource& source) {
  QuestionnaireRun r;
  // Assigns the base part alone, so the count the lambda stored in r.missing during the run is
  // kept.
  static_cast<DialogRun&>(r) = run_dialog(input, [&](shell::TextFile& in, shell::TextFile& out) {
    r.missing = questionnaire::run_questionnaire(in, out, source);
  });
  return r;
}

}  // namespace testing_support
