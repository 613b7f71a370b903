// The questionnaire dialog run in-process over test channels: order draw, transcript and
// result file, answers as typed, failures, end of input and unusual banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <unistd.h>
#include <vector>

#include "questionnaire/clock_random.h"
#include "questionnaire/dialog.h"
#include "questionnaire/order_draw.h"
#include "questionnaire/previous_result.h"
#include "questionnaire/scores.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/channels.h"
#include "tests/crlf_lines.h"
#include "tests/dialog_run.h"
#include "tests/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::ConsoleTo;
using testing_support::crlf_lines;
using testing_support::DialogRun;
using testing_support::exists;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

UniformSource constant(double x) {
  return [x] { return x; };
}

// A bank whose question q has code line "code q" and display lines "q.1" to "q.4".
std::string small_bank() {
  std::string bank;
  for (int q = 1; q <= 80; ++q) {
    bank += "code " + std::to_string(q) + "\r\n";
    for (int n = 1; n <= 4; ++n) bank += std::to_string(q) + "." + std::to_string(n) + "\r\n";
  }
  return bank;
}

std::string answers(int c, int f, int turns = 80) {
  std::string in;
  for (int i = 0; i < turns; ++i) in += std::to_string(c) + "\n" + std::to_string(f) + "\n";
  return in;
}

// A questionnaire run, with the number of answers that the console input lacked.
struct QuestionnaireRun : DialogRun {
  int missing = 0;
};

QuestionnaireRun run(const std::string& input, const UniformSource& source = constant(0)) {
  QuestionnaireRun r;
  static_cast<DialogRun&>(r) = testing_support::run_dialog(
      input, [&](shell::TextFile& in, shell::TextFile& out) { r.missing = run_questionnaire(in, out, source); });
  return r;
}

TEST(RoundHalfEven, Cases) {
  const std::pair<double, long> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {2.4999, 2},
                                            {2.5001, 3}, {79.6, 80}, {0, 0}, {-0.5, 0}, {-1.5, -2}};
  for (auto [x, want] : cases) EXPECT_EQ(round_half_even(x), want) << x;
}

TEST(OrderDraw, PermutationsAndFixedSources) {
  OrderTable descending, ascending;
  std::iota(ascending.begin(), ascending.end(), 1);
  std::reverse_copy(ascending.begin(), ascending.end(), descending.begin());
  EXPECT_EQ(draw_order(constant(0)), descending);         // j = 1 every time
  EXPECT_EQ(draw_order(constant(0.999999)), ascending);  // b = free count, so j = free count

  // free count 80 × x = 1.5 rounds to 2 (halves to even), so j = 3: the first draw is 3.
  bool first = true;
  OrderTable t = draw_order([&] {
    double x = first ? 1.5 / 80 : 0.0;
    first = false;
    return x;
  });
  EXPECT_EQ(t[79], 3);
  EXPECT_EQ(t[78], 1);

  for (std::uint64_t seed : {1ull, 42ull, 86399999ull}) {
    OrderTable o = draw_order(ClockRandom(seed));
    std::sort(o.begin(), o.end());
    EXPECT_EQ(o, ascending) << "seed " << seed;
  }
}

TEST(ScoreLines, Cases) {
  TempDir dir;
  struct Case {
    Tally tally;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{80, 0, 0, 240},
       {"soumission intellectuelle :  100", "intelligence correcte :    0", "vraie justice esp\x82r\x82" "e :    0",
        "vraie intelligence (pourmille du maximum) : 1000"}},
      {{2, 6, 0, 3},
       {"soumission intellectuelle :    3", "intelligence correcte :    8", "vraie justice esp\x82r\x82" "e :    0",
        "vraie intelligence (pourmille du maximum) :   13"}},
      {{0, 0, 10, 1},
       {"soumission intellectuelle :    0", "intelligence correcte :    0", "vraie justice esp\x82r\x82" "e :   13",
        "vraie intelligence (pourmille du maximum) :    4"}},
  };
  for (const Case& c : cases) {
    ConsoleTo out;
    write_score_lines(out.channel(), c.tally);
    EXPECT_EQ(crlf_lines(out.text()), c.want);
  }
}

// The weight of an answer's kind in the true-intelligence score; kinds outside 0 to 2 weigh 0.
TEST(KindWeight, Cases) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  for (auto [kind, want] : cases) EXPECT_EQ(kind_weight(kind), want) << "kind " << kind;
}

TEST(QuestionnaireDialog, TranscriptAndResultFile) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  DialogRun r = run(answers(1, 2));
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
  write_file("test-psy.txt", small_bank());
  // c and f of the first turns, typed in unusual ways; the rest end the input.
  DialogRun r = run("007 9\n-1\n$1F\n0x2\n2 1\n3\n  +3\n\n\n2\n4\n3\n");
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
  DialogRun missing = run(answers(1, 1));
  EXPECT_EQ(missing.failure, shell::kFileNotFound);
  EXPECT_NE(missing.console.find("table pseudo-aleatoire"), std::string::npos);
  EXPECT_EQ(read_file("resultat.txt"), "previous run\r\n");

  std::filesystem::create_directory("test-psy.txt");
  EXPECT_EQ(run(answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("resultat.txt"), "previous run\r\n");
}

TEST(QuestionnaireDialog, ResultNotCreatable) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  std::filesystem::create_directory("resultat.txt");
  EXPECT_EQ(run(answers(1, 1)).failure, shell::kAccessDenied);
}

TEST(QuestionnaireDialog, BadAnswerKeepsWhatWasWrittenAndNextRunStartsAfresh) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  DialogRun r = run("1\n0\n2\n1\nabc\n");
  EXPECT_EQ(r.failure, shell::kBadNumber);
  EXPECT_EQ(read_file("resultat.txt"), "code 80\r\n1/0\r\ncode 79\r\n2/1\r\ncode 78\r\n");
  // The failed dialog closed its files: a new one can create the result file again.
  EXPECT_EQ(run(answers(3, 0)).failure, 0);
  EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 164u);
}

TEST(QuestionnaireDialog, ShortAndLfOnlyBanks) {
  TempDir dir;
  // 12 lines: questions 1 and 2 complete, question 3 has its code line and one display line.
  std::string bank;
  for (int n = 1; n <= 12; ++n) bank += "line " + std::to_string(n) + "\r\n";
  write_file("test-psy.txt", bank);
  DialogRun r = run(answers(1, 1), constant(0.999999));  // order 1, 2, ..., 80
  ASSERT_EQ(r.failure, 0);
  auto got = crlf_lines(read_file("resultat.txt"));
  EXPECT_EQ(got[0], "line 1");
  EXPECT_EQ(got[2], "line 6");
  EXPECT_EQ(got[4], "line 11");
  EXPECT_EQ(got[6], "");
  EXPECT_NE(r.console.find("line 12\r\n\r\n\r\n\r\n \r\n"), std::string::npos);

  // LF-only line ends: the whole bank is one line, question 1's code line.
  write_file("test-psy.txt", "code\nq\na\nb\nc\n");
  ASSERT_EQ(run(answers(1, 1), constant(0.999999)).failure, 0);
  got = crlf_lines(read_file("resultat.txt"));
  EXPECT_EQ(got[0], "code\nq\na\nb\nc\n");
  EXPECT_EQ(got[2], "");
}

// Answers missing at the end of the input: each of the 160 integer reads that found the
// input ended counts one, and is recorded as 0.
TEST(QuestionnaireDialog, MissingAnswersAreCounted) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  std::string full = answers(1, 2);
  struct Case {
    const char* what;
    std::string input;
    int missing;
  };
  const Case cases[] = {
      {"no input", "", 160},
      {"30 answers", answers(1, 2, 15), 130},
      {"31 answers", answers(1, 2, 15) + "1\n", 129},
      {"blank lines after 30 answers", answers(1, 2, 15) + "\n  \n\t\n", 130},
      {"159 answers, the last without a line end", full.substr(0, full.size() - 3), 1},
      {"all answers", full, 0},
      {"all answers, the last without a line end", full.substr(0, full.size() - 1), 0},
      {"all answers and more", full + full, 0},
  };
  for (const Case& c : cases) {
    QuestionnaireRun r = run(c.input);
    EXPECT_EQ(r.failure, 0) << c.what;
    EXPECT_EQ(r.missing, c.missing) << c.what;
    EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 164u) << c.what;
  }
  EXPECT_EQ(missing_answers_text(0), "");
  EXPECT_EQ(missing_answers_text(1),
            "Saisie termin\x82" "e avant la fin du questionnaire : 1 r\x82ponse manquante, enregistr\x82" "e \x85 0.");
  EXPECT_EQ(missing_answers_text(130),
            "Saisie termin\x82" "e avant la fin du questionnaire : 130 r\x82ponses manquantes, enregistr\x82" "es \x85 0.");
}

// A complete result of a small-bank run whose answers are all `c`/`f`.
std::string complete_result(int c, int f) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  run(answers(c, f));
  return read_file("resultat.txt");
}

// The last complete result survives a re-run, a typo at the first question and a run that
// fails before it ends; a partial result never replaces it.
TEST(PreviousResult, KeptBeforeTheResultIsEmptied) {
  const std::string first = complete_result(1, 2), second = complete_result(3, 0);
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  ASSERT_EQ(run(answers(1, 2)).failure, 0);
  EXPECT_FALSE(exists(kPreviousResultName));  // nothing to keep on the first run
  ASSERT_EQ(run(answers(3, 0)).failure, 0);
  EXPECT_EQ(read_file(kPreviousResultName), first);
  EXPECT_EQ(read_file("resultat.txt"), second);

  EXPECT_EQ(run("x\n").failure, shell::kBadNumber);  // a typo at the first question
  EXPECT_EQ(read_file(kPreviousResultName), second);
  EXPECT_EQ(read_file("resultat.txt"), "code 80\r\n");
  EXPECT_EQ(run("1\n2\nx\n").failure, shell::kBadNumber);  // the partial result is not copied
  EXPECT_EQ(read_file(kPreviousResultName), second);
}

TEST(PreviousResult, OnlyACompleteResultIsCopied) {
  TempDir dir;
  const std::string whole = complete_result(1, 2);
  const std::string cut_label = whole.substr(0, whole.rfind("vraie intelligence")) + "vraie intel\r\n";
  struct Case {
    const char* what;
    std::string result;
    bool copied;
  };
  const Case cases[] = {
      {"complete", whole, true},
      {"last line end missing", whole.substr(0, whole.size() - 2), false},
      {"LF missing", whole.substr(0, whole.size() - 1), false},
      {"a line more", whole + "x\r\n", false},
      {"bytes after the last line", whole + "x", false},
      {"a line less", whole.substr(whole.find("\r\n") + 2), false},
      {"a score label changed", std::string(whole).replace(whole.find("intelligence correcte"), 1, "I"), false},
      {"a score line shorter than its label", cut_label, false},
      {"a CR without LF inside a line", std::string(whole).replace(3, 1, "\r"), false},
      {"an LF inside a line", std::string(whole).replace(3, 1, "\n"), true},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    write_file("resultat.txt", c.result);
    write_file(kPreviousResultName, "older\r\n");
    keep_previous_result("resultat.txt", kPreviousResultName);
    EXPECT_EQ(read_file(kPreviousResultName), c.copied ? c.result : "older\r\n") << c.what;
    EXPECT_EQ(read_file("resultat.txt"), c.result) << c.what;
  }
  std::filesystem::remove("resultat.txt");
  keep_previous_result("resultat.txt", kPreviousResultName);  // no result yet: nothing happens
  EXPECT_EQ(read_file(kPreviousResultName), "older\r\n");
}

// A copy that cannot be made fails the run before the result file is touched.
TEST(PreviousResult, CopyFailureLeavesTheResult) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  const std::string whole = complete_result(1, 2);
  write_file("resultat.txt", whole);
  std::filesystem::create_directory(kPreviousResultName);
  EXPECT_EQ(run(answers(3, 0)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("resultat.txt"), whole);
  std::filesystem::remove(kPreviousResultName);
  if (::geteuid() == 0) {
    write_file("mine.txt", "mine\r\n");
    std::filesystem::create_symlink("mine.txt", kPreviousResultName);
    ASSERT_EQ(::lchown(kPreviousResultName, 4242, 4242), 0);
    EXPECT_EQ(run(answers(3, 0)).failure, shell::kAccessDenied);
    EXPECT_EQ(read_file("resultat.txt"), whole);
    EXPECT_EQ(read_file("mine.txt"), "mine\r\n");
  }
}

// A result file that is a link to the copy's name would lead the run to empty the copy it
// has just made: the run stops with the last complete result kept in the copy.
TEST(PreviousResult, ResultLinkedToTheCopy) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  const std::string whole = complete_result(1, 2);
  for (const char* link : {kPreviousResultName, "./resultat-precedent.txt"}) {
    write_file(kPreviousResultName, whole);
    std::filesystem::create_symlink(link, "resultat.txt");
    EXPECT_EQ(run(answers(3, 0)).failure, shell::kAccessDenied) << link;
    EXPECT_EQ(read_file(kPreviousResultName), whole) << link;
    std::filesystem::remove("resultat.txt");
  }
}

// The copy never takes the place of the bank: a bank kept under the copy's name (the bank's
// name a link to it, or a hard link) is left as it is, and so is the result.
TEST(PreviousResult, CopyNeverReplacesTheBank) {
  TempDir dir;
  const std::string bank = small_bank(), whole = complete_result(1, 2);
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
      {"bank name a link to the copy's name",
       [] { std::filesystem::create_symlink(kPreviousResultName, "test-psy.txt"); }},
      {"copy's name a hard link of the bank",
       [] { std::filesystem::create_hard_link(kPreviousResultName, "test-psy.txt"); }},
  };
  for (const Case& c : cases) {
    std::filesystem::remove("test-psy.txt");
    write_file(kPreviousResultName, bank);
    c.make();
    write_file("resultat.txt", whole);
    EXPECT_EQ(run(answers(3, 0)).failure, shell::kAccessDenied) << c.what;
    EXPECT_EQ(read_file(kPreviousResultName), bank) << c.what;
    EXPECT_EQ(read_file("resultat.txt"), whole) << c.what;
  }
}

// Another user's link at the result file's name is never followed; the result file is
// never the bank, through a link or a hard link.
TEST(QuestionnaireDialog, ResultFileThatIsNotOurs) {
  TempDir dir;
  const std::string bank = small_bank();
  write_file("test-psy.txt", bank);
  std::filesystem::create_symlink("test-psy.txt", "resultat.txt");
  EXPECT_EQ(run(answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("test-psy.txt"), bank);
  std::filesystem::remove("resultat.txt");
  std::filesystem::create_hard_link("test-psy.txt", "resultat.txt");
  EXPECT_EQ(run(answers(1, 1)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("test-psy.txt"), bank);
  std::filesystem::remove("resultat.txt");

  if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root";
  write_file("mine.txt", "mine\r\n");
  for (const char* target : {"mine.txt", "created.txt"}) {
    std::filesystem::create_symlink(target, "resultat.txt");
    ASSERT_EQ(::lchown("resultat.txt", 4242, 4242), 0);
    EXPECT_EQ(run(answers(1, 1)).failure, shell::kAccessDenied) << target;
    std::filesystem::remove("resultat.txt");
  }
  EXPECT_EQ(read_file("mine.txt"), "mine\r\n");
  EXPECT_FALSE(exists("created.txt"));
}

}  // namespace
}  // namespace questionnaire
