// The questionnaire program run as a user would, with answers piped in, on the sample bank:
// the whole run, failures on standard error, no display, and a run killed half-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/crlf_lines.h"
#include "tests/support/held_program.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

// Standard error of a run without the bank: the message, then the line naming the file.
const char* const kMissingBank = "Fichier introuvable.\ntest-psy.txt : lecture impossible (Fichier introuvable)\n";

// Standard error of a whole run answered 0 to 3 in turn (as all_answers() answers): the
// answers 0, at every fourth question, are out of range.
const char* const kZeroAnswers =
    "Attention : 20 r\x82ponses hors de 1 \x85 3 (questions 1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 45, 49, "
    "53, 57, 61, 65, 69, 73 et 77), enregistr\x82" "es telles quelles.\n";

using testing_support::crlf_lines;
using testing_support::order_table;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

TEST(QuestionnaireProgram, WholeRunOnSampleBank) {
  TempDir dir;
  std::string bank = read_file(SAMPLE_BANK);
  write_file("test-psy.txt", bank);
  std::string input;
  for (int i = 0; i < 80; ++i) input += std::to_string(i % 4) + "\n" + std::to_string(i % 3) + "\n";
  auto run = run_program(REVIDUDAREZ, dir.path(), input);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, kZeroAnswers);

  auto console = crlf_lines(run.out);
  auto bank_lines = crlf_lines(bank);
  auto result = crlf_lines(read_file("resultat.txt"));
  ASSERT_EQ(result.size(), 164u);
  EXPECT_EQ(console[1], "table pseudo-aleatoire");
  std::vector<int> order = order_table(console);
  ASSERT_EQ(order.size(), 80u);
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 80u);
  EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
  EXPECT_EQ(*std::max_element(order.begin(), order.end()), 80);

  for (int i = 1; i <= 80; ++i) {
    int q = order[static_cast<std::size_t>(i - 1)];
    EXPECT_EQ(result[2 * i - 2], bank_lines[5 * q - 5]) << "position " << i;
    EXPECT_EQ(result[2 * i - 1], std::to_string((i - 1) % 4) + "/" + std::to_string((i - 1) % 3));
    std::size_t turn = 10 + 7 * static_cast<std::size_t>(i - 1);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(console[turn + n], bank_lines[5 * q - 4 + n]);
  }
  // 20 of each answer 0..3: 25 % each for 1, 2, 3; kinds 0,1,2 cycle: weight 27×1+27×2+26×3 = 159.
  EXPECT_EQ(result[160], "soumission intellectuelle :   25");
  EXPECT_EQ(result[163], "vraie intelligence (pourmille du maximum) :  663");
  EXPECT_EQ(std::vector<std::string>(console.end() - 4, console.end()),
            std::vector<std::string>(result.end() - 4, result.end()));
}

TEST(QuestionnaireProgram, FailuresOnStandardError) {
  TempDir dir;
  write_file("resultat.txt", "kept\r\n");
  auto missing = run_program(REVIDUDAREZ, dir.path(), "1\n1\n");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, kMissingBank);
  EXPECT_NE(missing.out.find("table pseudo-aleatoire"), std::string::npos);
  EXPECT_EQ(read_file("resultat.txt"), "kept\r\n");

  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  auto bad = run_program(REVIDUDAREZ, dir.path(), "1\n2\nquatre\n");
  EXPECT_EQ(bad.status, 1);
  // The stop is told before the failure, and the answer given is kept.
  EXPECT_EQ(bad.err, "Questionnaire arr\x88t\x82 \x85 la question 2 : la r\x82ponse donn\x82" "e est gard\x82" "e dans "
                     "resultats/.\nSaisie num\x82rique incorrecte.\n");
  EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 3u);  // two lines of turn 1, code line of turn 2
}

TEST(QuestionnaireProgram, RunsOnTheConsoleWhenNoDisplayAnswers) {
  TempDir dir;
  std::string nobody(":");  // a display number nobody listens on
  nobody += std::to_string(5600 + ::getpid() % 300);
  const std::string displays[] = {nobody, "not-a-display", "nohost.invalid:0"};
  for (const std::string& display : displays) {
    auto run = run_program(REVIDUDAREZ, dir.path(), "", display);
    EXPECT_EQ(run.status, 1) << display;
    EXPECT_EQ(run.err, kMissingBank) << display;
    EXPECT_NE(run.out.find("table pseudo-aleatoire"), std::string::npos) << display;
  }
}

// Counts CR LF lines of `name` (0 when it does not exist).
std::size_t line_count(const std::string& name) { return crlf_lines(read_file(name)).size(); }

std::string all_answers() {
  std::string input;
  for (int i = 0; i < 80; ++i) input += std::to_string(i % 4) + "\n" + std::to_string(i % 3) + "\n";
  return input;
}

// Gives the folder `dir` (the current one) the sample bank and the result of a whole run
// answered as all_answers() answers; its bytes in `result`.
void whole_run(const TempDir& dir, std::string& result) {
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), all_answers()).status, 0);
  result = read_file("resultat.txt");
}

// Types every answer to `run`, then waits until the shim holds it at its copy.
void type_until_held(testing_support::HeldProgram& run) {
  ASSERT_GT(run.pid(), 0);
  ASSERT_TRUE(run.type_and_close(all_answers()));
  EXPECT_TRUE(run.await_held()) << "the run never created its copy";
}

// Input that ends before the last answer: the result as always, with the missing answers
// recorded as 0, but a line on standard error and status 3 for a script to see.
TEST(QuestionnaireProgram, EndOfInputBeforeTheLastAnswer) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  const std::string full = all_answers();
  std::size_t after_30 = 0;
  for (int n = 0; n < 30; ++n) after_30 = full.find('\n', after_30) + 1;
  struct Case {
    const char* what;
    std::string input;
    std::initializer_list<int> closed;
    int status;
    const char* err;
  };
  const Case cases[] = {
      {"empty input", "", {}, 3,
       "Saisie termin\x82" "e avant la fin du questionnaire : 80 questions sans r\x82ponse (160 nombres), "
       "enregistr\x82" "es \x85 0.\n"},
      {"standard input closed", full, {0}, 3,
       "Saisie termin\x82" "e avant la fin du questionnaire : 80 questions sans r\x82ponse (160 nombres), "
       "enregistr\x82" "es \x85 0.\n"},
      {"30 answers", full.substr(0, after_30), {}, 3,
       "Attention : 4 r\x82ponses hors de 1 \x85 3 (questions 1, 5, 9 et 13), enregistr\x82" "es telles quelles.\n"
       "Saisie termin\x82" "e avant la fin du questionnaire : 65 questions sans r\x82ponse (130 nombres), "
       "enregistr\x82" "es \x85 0.\n"},
      {"all answers, the last without a line end", full.substr(0, full.size() - 1), {}, 0, kZeroAnswers},
      {"all answers", full, {}, 0, kZeroAnswers},
  };
  for (const Case& c : cases) {
    // Wine hands a Windows program one of its own descriptors where Linux closed one.
    if (testing_support::kUnderWine && c.closed.size() > 0) continue;
    auto run = run_program(REVIDUDAREZ, dir.path(), c.input, "", {}, c.closed);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err, c.err) << c.what;
    auto result = crlf_lines(read_file("resultat.txt"));
    ASSERT_EQ(result.size(), 164u) << c.what;
    if (c.status == 3) {
      EXPECT_EQ(result[159], "0/0") << c.what;
    }
  }
}

// Closed standard streams are opened on /dev/null: the console's text never goes into a
// named file that took their descriptor.
TEST(QuestionnaireProgram, ClosedStandardStreams) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "wine fills a closed descriptor with one of its own";
  TempDir dir;
  const std::string bank = read_file(SAMPLE_BANK);
  write_file("test-psy.txt", bank);
  for (std::initializer_list<int> closed : {std::initializer_list<int>{1}, {1, 2}, {2}}) {
    auto run = run_program(REVIDUDAREZ, dir.path(), all_answers(), "", {}, closed);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string result = read_file("resultat.txt");
    EXPECT_EQ(result.find("table pseudo-aleatoire"), std::string::npos);
    auto lines = crlf_lines(result);
    ASSERT_EQ(lines.size(), 164u);
    for (std::size_t i = 0; i < 160; i += 2) EXPECT_EQ(lines[i].substr(0, 1), "Q") << "line " << i + 1;
    EXPECT_EQ(read_file("test-psy.txt"), bank);
  }
}

TEST(QuestionnaireProgram, KilledRunKeepsEveryAnswerGiven) {
  TempDir dir;
  std::string previous;
  ASSERT_NO_FATAL_FAILURE(whole_run(dir, previous));
  auto [pid, input] = testing_support::start_on_pipe(REVIDUDAREZ);
  ASSERT_GT(pid, 0);
  const char answers[] = "1\n2\n3\n0\n";  // two whole turns; the program then waits for more
  ASSERT_EQ(::write(input, answers, sizeof answers - 1), static_cast<ssize_t>(sizeof answers - 1));
  for (int i = 0; i < 3000 && line_count("resultat.txt") != 4; ++i) ::usleep(10000);
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  ::close(input);
  auto result = crlf_lines(read_file("resultat.txt"));
  ASSERT_EQ(result.size(), 4u);  // the third code line waits in the buffer for its answers
  EXPECT_EQ(result[1], "1/2");
  EXPECT_EQ(result[3], "3/0");
  EXPECT_EQ(read_file("resultat-precedent.txt"), previous);  // the last complete result survives
}

// Runs the questionnaire on all answers under a file size limit of 1 KiB, with SIGXFSZ at
// its default as a shell starts it; the exit status, or 128 + the signal that ended it.
int run_with_size_limit(std::string& err) {
  write_file(".answers", all_answers());
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(::open(".answers", O_RDONLY), 0);
    ::dup2(::open("/dev/null", O_WRONLY), 1);
    ::dup2(::open(".stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    std::signal(SIGXFSZ, SIG_DFL);
    struct rlimit limit;
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    testing_support::ScopedEnv no_display("DISPLAY", std::nullopt);
    ::execl(REVIDUDAREZ, REVIDUDAREZ, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  err = read_file(".stderr");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file at the size limit fails its write with EFBIG, reported as any failed write, instead
// of the signal that would end the program with a cut line and nothing said.
TEST(QuestionnaireProgram, FileSizeLimitIsAWriteFailure) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "Windows has no file size limit of a process";
  TempDir dir;
  std::string complete;  // 1495 bytes, over the limit
  ASSERT_NO_FATAL_FAILURE(whole_run(dir, complete));
  std::string err;

  // The copy of the complete result fails before the result is emptied.
  EXPECT_EQ(run_with_size_limit(err), 1);
  EXPECT_EQ(err, "Erreur E/S 27.\nresultat-precedent.txt : copie de sauvegarde impossible (Erreur E/S 27)\n");
  EXPECT_EQ(read_file("resultat.txt"), complete);
  EXPECT_FALSE(testing_support::exists("resultat-precedent.txt"));
  for (const auto& entry : std::filesystem::directory_iterator("."))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  // A new result stops at the limit with whole lines only.
  ::unlink("resultat.txt");
  EXPECT_EQ(run_with_size_limit(err), 1);
  std::string result = read_file("resultat.txt");
  const std::string kept_line = "Questionnaire arr\x88t\x82 \x85 la question " +
                                std::to_string(crlf_lines(result).size() / 2 + 1) + " : les " +
                                std::to_string(crlf_lines(result).size() / 2) + " r\x82ponses donn\x82" "es sont gard\x82" "es dans resultats/.\n";
  EXPECT_EQ(err, kept_line + "Erreur E/S 27.\nresultat.txt : \x82" "criture impossible (Erreur E/S 27)\n");
  ASSERT_GE(result.size(), 2u);
  EXPECT_LE(result.size(), 1024u);
  EXPECT_EQ(result.substr(result.size() - 2), "\r\n");
  auto lines = crlf_lines(result);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i % 2 == 0)
      EXPECT_EQ(lines[i].substr(0, 1), "Q") << "line " << i + 1;
    else
      EXPECT_EQ(lines[i].substr(1, 1), "/") << "line " << i + 1;
  }
}

// Runs without a single answer (no input at all) never push out the last real result.
TEST(QuestionnaireProgram, EmptyRunsKeepTheLastRealResult) {
  TempDir dir;
  std::string real;
  ASSERT_NO_FATAL_FAILURE(whole_run(dir, real));
  for (int n = 0; n < 2; ++n) {
    auto run = run_program(REVIDUDAREZ, dir.path(), "");
    EXPECT_EQ(run.status, 3) << run.err;
  }
  EXPECT_EQ(read_file("resultat-precedent.txt"), real);
  EXPECT_EQ(crlf_lines(read_file("resultat.txt"))[1], "0/0");
}

// A signal that ends a run while an answer is awaited leaves the result with whole lines
// only, also with code lines longer than the channel's buffer (written out before their
// end), and the program ends as the signal ends it. A Windows program gets only SIGINT, as
// the console's Ctrl+C, and ends with Windows' status for it.
TEST(QuestionnaireProgram, SignalLeavesWholeLines) {
  TempDir dir;
  std::string bank;
  for (int q = 1; q <= 80; ++q) {
    std::string code = std::to_string(q);
    code.insert(0, 1, 'Q');
    code.append(100 * 1024, 'x');
    bank.append(code).append("\r\n");
    for (int n = 1; n <= 4; ++n) bank += "ligne\r\n";
  }
  write_file("test-psy.txt", bank);
  const std::vector<int> signals =
      testing_support::kUnderWine ? std::vector<int>{SIGINT} : std::vector<int>{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  for (int sig : signals) {
    SCOPED_TRACE(strsignal(sig));
    ::unlink("resultat.txt");
    auto [pid, input] = testing_support::start_on_pipe(REVIDUDAREZ, [] {
      struct rlimit none = {0, 0};
      ::setrlimit(RLIMIT_CORE, &none);  // SIGQUIT dumps no core
    });
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::write(input, "1\n2\n", 4), 4);  // one whole turn; the second code line goes out in pieces
    // Waits until the file holds the first turn and a piece of the second code line.
    auto inside_a_line = [] {
      std::string now = read_file("resultat.txt");
      std::size_t turn = now.find("1/2\r\n");
      return turn != std::string::npos && now.size() > turn + 5;
    };
    bool inside = false;
    for (int i = 0; i < 3000 && !(inside = inside_a_line()); ++i) ::usleep(10000);
    EXPECT_TRUE(inside);  // the file ends inside a line now
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(input);
    if (testing_support::kUnderWine)
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == testing_support::kInterruptedStatus) << status;
    else
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    std::string result = read_file("resultat.txt");
    auto lines = crlf_lines(result);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(result.ends_with("1/2\r\n"));
    EXPECT_EQ(lines[0].substr(0, 1), "Q");
  }
}

}  // namespace

// Where unnamed files are missing, the copy is a named file: a second run that starts while
// the first has just created it neither takes it for a killed run's copy (the first run then
// fails its copy) nor writes the result the first run reads; it says who holds the file.
TEST(QuestionnaireProgram, SecondRunLeavesTheFirstRunsCopy) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "a preload shim reaches Linux programs only";
  TempDir dir;
  std::string previous;
  ASSERT_NO_FATAL_FAILURE(whole_run(dir, previous));
  testing_support::HeldProgram first(REVIDUDAREZ, HOLD_COPY_SHIM, dir.path());
  ASSERT_NO_FATAL_FAILURE(type_until_held(first));

  auto second = run_program(REVIDUDAREZ, dir.path(), all_answers());
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err,
            "Erreur E/S 11.\nresultat.txt : \x82" "criture impossible (Erreur E/S 11) : un autre programme tient ce "
            "fichier ouvert : une autre ex\x82" "cution, ou le conseiller qui le lit\n");

  const int status = first.release();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file("resultat-precedent.txt"), previous);
  EXPECT_EQ(crlf_lines(read_file("resultat.txt")).size(), 164u);
}

// A signal while a run is held before its first question (keeping the last result): the order
// table it has shown is still in the buffer of an output redirected to a file, and the signal
// writes it out in whole lines.
TEST(QuestionnaireProgram, SignalWritesTheBufferedTranscript) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "a preload shim reaches Linux programs only";
  TempDir dir;
  std::string previous;
  ASSERT_NO_FATAL_FAILURE(whole_run(dir, previous));
  const std::string transcript = dir.path() + "/transcript.txt";
  testing_support::HeldProgram run(REVIDUDAREZ, HOLD_COPY_SHIM, dir.path(), "", "", transcript);
  ASSERT_NO_FATAL_FAILURE(type_until_held(run));
  ::kill(run.pid(), SIGTERM);
  int status = 0;
  ::waitpid(run.pid(), &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;

  std::string shown = read_file(transcript);
  EXPECT_TRUE(shown.ends_with("\r\n"));
  auto lines = crlf_lines(shown);
  EXPECT_EQ(lines.size(), 10u);
  EXPECT_EQ(order_table(lines).size(), 80u);
  EXPECT_EQ(read_file("resultat.txt"), previous);
}
