// The questionnaire dialog run in-process over test channels: transcript and result file,
// answers as typed, failures, end of input, unusual banks and result files not ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "questionnaire/dialog.h"
#include "questionnaire/result_records.h"
#include "shell/text/io_failure.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/dialog_run.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::constant;
using testing_support::crlf_lines;
using testing_support::DialogRun;
using testing_support::exists;
using testing_support::QuestionnaireRun;
using testing_support::read_file;
using testing_support::run_questions;
using testing_support::same_answers;
using testing_support::small_bank;
using testing_support::TempDir;
using testing_support::write_file;
using testing_support::write_small_bank;

TEST(QuestionnaireDialog, TranscriptAndResultFile) {
  TempDir dir;
  write_small_bank();
  DialogRun r = run_questions(same_answers(1, 2));
  ASSERT_EQ(r.failure, 0);

  // Order 80, 79, ..., 1 for a source that always gives 0.
  std::string want = " \r\ntable pseudo-aleatoire\r\n";
  for (int row = 0; row < 8; ++row) {
    for (int i = 0; i < 10; ++i) want += std::to_string(80 - 10 * row - i) + "/";
    want += " \r\n";
  }
  for (int q = 80; q >= 1; --q) {
    for (int n = 1; n <= 4; ++n) want += std::to_string(q) + "." + std::to_string(n) + "\r\n";
    want += " \r\nR\x82ponse de m\x82moire(0), instinct(1),\r\n           autre(intelligence,etc...)(2)\r\n";
  }
  std::string scores =
      "soumission intellectuelle :  100\r\nintelligence correcte :    0\r\n"
      "vraie justice esp\x82r\x82" "e :    0\r\nvraie intelligence (pourmille du maximum) : 1000\r\n";
  EXPECT_EQ(r.console, want + scores);

  std::string result;
  for (int q = 80; q >= 1; --q) result += "code " + std::to_string(q) + "\r\n1/2\r\n";
  EXPECT_EQ(read_file("resultat.txt"), result + scores);
}

TEST(QuestionnaireDialog, AnswersAsTyped) {
  TempDir dir;
  write_small_bank();
  // c and f of the first turns, typed in unusual ways; the rest end the input.
  DialogRun r = run_questions("007 9\n-1\n$1F\n0x2\n2 1\n3\n  +3\n\n\n2\n4\n3\n");
  ASSERT_EQ(r.failure, 0);
  auto got = crlf_lines(read_file("resultat.txt"));
  ASSERT_EQ(got.size(), 164u);
  EXPECT_EQ(got[1], "7/-1");
  EXPECT_EQ(got[3], "31/2");
  EXPECT_EQ(got[5], "2/3");  // the 1 after the 2 is discarded; f comes from the next line
  EXPECT_EQ(got[7], "3/2");
  EXPECT_EQ(got[9], "4/3");
  for (int i = 5; i < 80; ++i) EXPECT_EQ(got[2 * i + 1], "0/0");  // end of input: 0 at once
  // ones 0, twos 1, threes 1; weight 0+3+0+3+0 + 75 × 1 = 81 → 337.5, written 338.
  EXPECT_EQ(got[160], "soumission intellectuelle :    0");
  EXPECT_EQ(got[161], "intelligence correcte :    1");
  EXPECT_EQ(got[162], "vraie justice esp\x82r\x82" "e :    1");
  EXPECT_EQ(got[163], "vraie intelligence (pourmille du maximum) :  338");
}

TEST(QuestionnaireDialog, MissingOrUnreadableBankLeavesResultUntouched) {
  TempDir dir;
  write_file("resultat.txt", "previous run\r\n");
  DialogRun missing = run_questions(same_answers(1, 1));
  EXPECT_EQ(missing.failure, shell::kFileNotFound);
  EXPECT_NE(missing.console.find("table pseudo-aleatoire"), std::string::npos);
  EXPECT_EQ(read_file("resultat.txt"), "previous run\r\n");

  std::filesystem::create_directory("test-psy.txt");
  EXPECT_EQ(run_questions(same_answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("resultat.txt"), "previous run\r\n");
}

TEST(QuestionnaireDialog, ResultNotCreatable) {
  TempDir dir;
  write_small_bank();
  std::filesystem::create_directory("resultat.txt");
  EXPECT_EQ(run_questions(same_answers(1, 1)).failure, shell::kAccessDenied);
}

TEST(QuestionnaireDialog, BadAnswerKeepsWhatWasWrittenAndNextRunStartsAfresh) {
  TempDir dir;
  write_small_bank();
  DialogRun r = run_questions("1\n0\n2\n1\nabc\n");
  EXPECT_EQ(r.failure, shell::kBadNumber);
  EXPECT_EQ(read_file("resultat.txt"), "code 80\r\n1/0\r\ncode 79\r\n2/1\r\ncode 78\r\n");
  // The failed dialog closed its files: a new one can create the result file again.
  EXPECT_EQ(run_questions(same_answers(3, 0)).failure, 0);
  EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 164u);
}

TEST(QuestionnaireDialog, ShortAndLfOnlyBanks) {
  TempDir dir;
  // 12 lines: questions 1 and 2 complete, question 3 has its code line and one display line.
  std::string bank;
  for (int n = 1; n <= 12; ++n) bank += "line " + std::to_string(n) + "\r\n";
  write_file("test-psy.txt", bank);
  DialogRun r = run_questions(same_answers(1, 1), constant(0.999999));  // order 1, 2, ..., 80
  ASSERT_EQ(r.failure, 0);
  auto got = crlf_lines(read_file("resultat.txt"));
  EXPECT_EQ(got[0], "line 1");
  EXPECT_EQ(got[2], "line 6");
  EXPECT_EQ(got[4], "line 11");
  EXPECT_EQ(got[6], "");
  EXPECT_NE(r.console.find("line 12\r\n\r\n\r\n\r\n \r\n"), std::string::npos);

  // LF-only line ends: the whole bank is one line, question 1's code line.
  write_file("test-psy.txt", "code\nq\na\nb\nc\n");
  ASSERT_EQ(run_questions(same_answers(1, 1), constant(0.999999)).failure, 0);
  got = crlf_lines(read_file("resultat.txt"));
  EXPECT_EQ(got[0], "code\nq\na\nb\nc\n");
  EXPECT_EQ(got[2], "");
}

// Answers missing at the end of the input: each of the 160 integer reads that found the
// input ended counts one, and is recorded as 0.
TEST(QuestionnaireDialog, MissingAnswersAreCounted) {
  TempDir dir;
  write_small_bank();
  std::string full = same_answers(1, 2);
  struct Case {
    const char* what;
    std::string input;
    int missing;
  };
  const Case cases[] = {
      {"no input", "", 160},
      {"30 answers", same_answers(1, 2, 15), 130},
      {"31 answers", same_answers(1, 2, 15) + "1\n", 129},
      {"blank lines after 30 answers", same_answers(1, 2, 15) + "\n  \n\t\n", 130},
      {"159 answers, the last without a line end", full.substr(0, full.size() - 3), 1},
      {"all answers", full, 0},
      {"all answers, the last without a line end", full.substr(0, full.size() - 1), 0},
      {"all answers and more", full + full, 0},
  };
  for (const Case& c : cases) {
    QuestionnaireRun r = run_questions(c.input);
    EXPECT_EQ(r.failure, 0) << c.what;
    EXPECT_EQ(r.missing, c.missing) << c.what;
    EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 164u) << c.what;
  }
  // Counted in questions: one whose kind alone is missing has no whole answer either.
  EXPECT_EQ(missing_answers_text(0), "");
  const std::string start = "Saisie termin\x82" "e avant la fin du questionnaire : ";
  EXPECT_EQ(missing_answers_text(1), start + "1 question sans r\x82ponse (1 nombre), enregistr\x82" "e \x85 0.");
  EXPECT_EQ(missing_answers_text(2), start + "1 question sans r\x82ponse (2 nombres), enregistr\x82" "e \x85 0.");
  EXPECT_EQ(missing_answers_text(3), start + "2 questions sans r\x82ponse (3 nombres), enregistr\x82" "es \x85 0.");
  EXPECT_EQ(missing_answers_text(130), start + "65 questions sans r\x82ponse (130 nombres), enregistr\x82" "es \x85 0.");
}

// The line that says where a stopped run's answers went: singular and plural, nothing kept,
// and the new click where the window can give one.
TEST(QuestionnaireDialog, StoppedRunLine) {
  const std::string at = "Questionnaire arr\x88t\x82 \x85 la question ";
  EXPECT_EQ(stopped_text(30, 29, true, true),
            at + "30 : les 29 r\x82ponses donn\x82" "es sont gard\x82" "es dans resultats/ ; un nouveau clic recommence au d\x82" "but.");
  EXPECT_EQ(stopped_text(2, 1, true, false), at + "2 : la r\x82ponse donn\x82" "e est gard\x82" "e dans resultats/.");
  EXPECT_EQ(stopped_text(1, 0, false, false), at + "1 : aucune r\x82ponse \x85 garder.");
  // The keep failed: the answers were not lost, they wait in the result file.
  EXPECT_EQ(stopped_text(30, 29, false, false, true),
            at + "30 : les 29 r\x82ponses donn\x82" "es n'ont pas pu \x88tre gard\x82" "es dans resultats/ et restent dans "
                 "resultat.txt, que la prochaine ex\x82" "cution essaiera de garder.");
  EXPECT_EQ(stopped_text(2, 1, false, true, true),
            at + "2 : la r\x82ponse donn\x82" "e n'a pas pu \x88tre gard\x82" "e dans resultats/ et reste dans resultat.txt, "
                 "que la prochaine ex\x82" "cution essaiera de garder ; un nouveau clic recommence au d\x82" "but.");
  EXPECT_EQ(stopped_text(1, 0, false, false, true), at + "1 : aucune r\x82ponse \x85 garder.");
}

// Another user's link at the result file's name is never followed; the result file is
// never the bank, through a link or a hard link. (Wine makes no symbolic links: Windows
// checks its own through the seam's tests.)
TEST(QuestionnaireDialog, ResultFileThatIsNotOurs) {
  TempDir dir;
  const std::string bank = small_bank();
  write_file("test-psy.txt", bank);
  std::filesystem::create_hard_link("test-psy.txt", "resultat.txt");
  EXPECT_EQ(run_questions(same_answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("test-psy.txt"), bank);
  std::filesystem::remove("resultat.txt");
#ifndef _WIN32
  std::filesystem::create_symlink("test-psy.txt", "resultat.txt");
  EXPECT_EQ(run_questions(same_answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("test-psy.txt"), bank);
  std::filesystem::remove("resultat.txt");

  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root";
  write_file("mine.txt", "mine\r\n");
  for (const char* target : {"mine.txt", "created.txt"}) {
    std::filesystem::create_symlink(target, "resultat.txt");
    ASSERT_EQ(::lchown("resultat.txt", 4242, 4242), 0);
    EXPECT_EQ(run_questions(same_answers(1, 1)).failure, shell::kAccessDenied) << target;
    std::filesystem::remove("resultat.txt");
  }
  EXPECT_EQ(read_file("mine.txt"), "mine\r\n");
  EXPECT_FALSE(exists("created.txt"));
#endif
}

}  // namespace
}  // namespace questionnaire
