// The warning about answers out of range: its French wording for each count and list of
// questions, and when the questionnaire gives it (at its end, for answers typed only),
// leaving the transcript and the result file as they are without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "questionnaire/answer_range.h"
#include "questionnaire/dialog.h"
#include "tests/support/dialog_run.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::read_file;
using testing_support::TempDir;

TEST(AnswerRange, Wording) {
  struct Case {
    std::vector<int> answers, kinds;
    const char* text;
  };
  const Case cases[] = {
      {{}, {}, ""},
      {{4}, {}, "Attention : 1 r\x82ponse hors de 1 \x85 3 (question 4), enregistr\x82" "e telle quelle."},
      {{4, 17}, {52},
       "Attention : 2 r\x82ponses hors de 1 \x85 3 (questions 4 et 17) et 1 type hors de 0 \x85 2 (question 52), "
       "enregistr\x82s tels quels."},
      {{4, 17, 30}, {}, "Attention : 3 r\x82ponses hors de 1 \x85 3 (questions 4, 17 et 30), enregistr\x82" "es telles quelles."},
      {{}, {9}, "Attention : 1 type hors de 0 \x85 2 (question 9), enregistr\x82 tel quel."},
      {{}, {5, 6}, "Attention : 2 types hors de 0 \x85 2 (questions 5 et 6), enregistr\x82s tels quels."},
      {{1}, {80}, "Attention : 1 r\x82ponse hors de 1 \x85 3 (question 1) et 1 type hors de 0 \x85 2 (question 80), "
                  "enregistr\x82s tels quels."},
      // Three or more in a row read as a span.
      {{2, 5, 6, 7, 9, 10}, {},
       "Attention : 6 r\x82ponses hors de 1 \x85 3 (questions 2, 5 \x85 7, 9 et 10), enregistr\x82" "es telles quelles."},
  };
  for (const Case& c : cases) {
    OutOfRange found;
    found.answers = c.answers;
    found.kinds = c.kinds;
    EXPECT_EQ(out_of_range_text(found), c.text);
  }
  OutOfRange all;
  for (int p = 1; p <= 80; ++p) all.note_answer(p, 7);
  EXPECT_EQ(out_of_range_text(all),
            "Attention : 80 r\x82ponses hors de 1 \x85 3 (questions 1 \x85 80), enregistr\x82" "es telles quelles.");
}

// Which values are out of range: 1 to 3 for an answer, 0 to 2 for a kind.
TEST(AnswerRange, Bounds) {
  OutOfRange found;
  const int answers[] = {0, 1, 3, 4, -1, 2};
  const int kinds[] = {-1, 0, 2, 3, 9, 1};
  for (int i = 0; i < 6; ++i) {
    found.note_answer(i + 1, answers[i]);
    found.note_kind(i + 1, kinds[i]);
  }
  EXPECT_EQ(found.answers, (std::vector<int>{1, 4, 5}));
  EXPECT_EQ(found.kinds, (std::vector<int>{1, 4, 5}));
}

// A questionnaire's warnings, with the transcript and result file of the same run without them.
struct WarnedRun {
  std::vector<std::string> warnings;
  std::string console, result, console_unwarned, result_unwarned;
};

WarnedRun run_warned(const std::string& input) {
  WarnedRun w;
  auto run = testing_support::run_dialog(input, [&](shell::TextFile& in, shell::TextFile& out) {
    run_questionnaire(in, out, testing_support::constant(0), [&](const std::string& t) { w.warnings.push_back(t); });
  });
  w.console = run.console;
  w.result = read_file("resultat.txt");
  w.console_unwarned = testing_support::run_questions(input).console;
  w.result_unwarned = read_file("resultat.txt");
  return w;
}

// The questions are numbered in the order asked; answers the input lacked (0 by the reader)
// are the missing ones, not out of range.
TEST(AnswerRange, ToldAtTheEndOfAQuestionnaire) {
  TempDir dir;
  testing_support::write_file("test-psy.txt", testing_support::small_bank());
  struct Case {
    std::string input;
    std::vector<std::string> warnings;
  };
  std::string odd;
  for (int p = 1; p <= 80; ++p) odd += std::string(p == 4 ? "4" : p == 17 ? "0" : "1") + "\n" + (p == 52 ? "9" : "2") + "\n";
  const Case cases[] = {
      {testing_support::same_answers(1, 2), {}},
      {odd,
       {"Attention : 2 r\x82ponses hors de 1 \x85 3 (questions 4 et 17) et 1 type hors de 0 \x85 2 (question 52), "
        "enregistr\x82s tels quels."}},
      {testing_support::same_answers(3, 0, 30), {}},
      {testing_support::same_answers(3, -1, 2), {"Attention : 2 types hors de 0 \x85 2 (questions 1 et 2), "
                                                 "enregistr\x82s tels quels."}},
  };
  for (const Case& c : cases) {
    WarnedRun w = run_warned(c.input);
    EXPECT_EQ(w.warnings, c.warnings);
    EXPECT_EQ(w.console, w.console_unwarned);
    EXPECT_EQ(w.result, w.result_unwarned);
  }
}

}  // namespace
}  // namespace questionnaire
