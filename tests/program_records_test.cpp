// What becomes of a run's result, as users meet it: runs side by side in one folder each keep
// their own bytes, a run stopped or killed half-way loses none of its answers, a result file
// the user may not write changes nothing, and --client names the kept results.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "formats/kept_name.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/held_program.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

extern char** environ;

namespace {

using testing_support::crlf_lines;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

const std::string kFolder = "resultats";

// The names in the results folder, in byte order (none when it is missing).
std::vector<std::string> kept_names(const std::string& folder = kFolder) { return testing_support::names_in(folder); }

// `turns` questions all answered `c` then `f`.
std::string same_answers(int c, int f, int turns = 80) {
  std::string in;
  for (int i = 0; i < turns; ++i) in += std::to_string(c) + "\n" + std::to_string(f) + "\n";
  return in;
}

// Polls up to 10 s for `done`.
template <class Done>
bool wait_for(Done done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    ::poll(nullptr, 0, 10);
  }
  return done();
}

// A run stopped at question 30, by its own dialog or from outside, then a new start: the 29
// answers are in one kept result marked incomplete, byte for byte as the result file held them,
// and the new start keeps nothing twice.
TEST(KeptRecordsProgram, AStoppedRunKeepsItsAnswers) {
  struct Case {
    const char* what;
    int signal;          // 0: the input itself stops the run
    std::string input;   // what is typed before the stop
    int status;
  };
  const Case cases[] = {
      {"a letter at question 30", 0, same_answers(1, 2, 29) + "\xC3\xA9\n", 1},
      {"end of input after question 29", 0, same_answers(1, 2, 29), 3},
      {"Ctrl+C at question 30", SIGINT, same_answers(1, 2, 29) + "1\n", 0},
      {"SIGKILL at question 30", SIGKILL, same_answers(1, 2, 29) + "1\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.signal != 0 && testing_support::kUnderWine) continue;  // signals reach Linux programs only
    TempDir dir;
    write_file("test-psy.txt", read_file(SAMPLE_BANK));
    if (c.signal == 0) {
      auto run = run_program(REVIDUDAREZ, dir.path(), c.input);
      EXPECT_EQ(run.status, c.status);
      if (c.status == 1) {
        EXPECT_TRUE(run.err.starts_with("Questionnaire arr\x88t\x82 \x85 la question 30 : les 29 r\x82ponses donn\x82"
                                        "es sont gard\x82" "es dans resultats/.\n"))
            << run.err;
      }
    } else {
      auto [pid, input] = testing_support::start_on_pipe(REVIDUDAREZ);
      ASSERT_GT(pid, 0);
      ASSERT_EQ(::write(input, c.input.data(), c.input.size()), static_cast<ssize_t>(c.input.size()));
      EXPECT_TRUE(wait_for([] { return crlf_lines(read_file("resultat.txt")).size() >= 58; }));
      ::poll(nullptr, 0, 50);  // the run now waits for the kind of question 30
      ::kill(pid, c.signal);
      int status = 0;
      ::waitpid(pid, &status, 0);
      ::close(input);
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_TRUE(kept_names().empty());  // a run ended from outside keeps nothing itself
    }
    const std::string left = read_file("resultat.txt");
    // The code line of question 30 is written before its answer is read: a stop by the input keeps it.
    EXPECT_EQ(crlf_lines(left).size(), c.status == 3 ? 164u : c.status == 1 ? 59u : 58u);

    auto next = run_program(REVIDUDAREZ, dir.path(), "");  // a new start: nothing typed
    EXPECT_EQ(next.status, 3);
    std::vector<std::string> names = kept_names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0].starts_with("resultat-20") && names[0].ends_with("-incomplet.txt")) << names[0];
    EXPECT_EQ(read_file(kFolder + "/" + names[0]), left);
  }
}

// Starts the questionnaire in `dir` with its standard streams from and to the files given.
pid_t spawn_in(const std::string& dir, const std::string& in, const std::string& out, const std::string& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 8) != "DISPLAY=") env.push_back(*e);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = REVIDUDAREZ;
  char* argv[] = {program.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// The question numbers a result holds, in its order (its code lines end with "#q").
std::vector<std::string> order_of_result(const std::string& result) {
  std::vector<std::string> order;
  const auto lines = crlf_lines(result);
  for (std::size_t i = 0; i + 1 < lines.size() && i < 160; i += 2) order.push_back(lines[i].substr(lines[i].rfind('#') + 1));
  return order;
}

// The question numbers a transcript shows in its order table.
std::vector<std::string> order_of_transcript(const std::string& transcript) {
  std::vector<std::string> order;
  const auto lines = crlf_lines(transcript);
  for (std::size_t l = 2; l < 10 && l < lines.size(); ++l) {
    std::string row = lines[l];
    for (std::size_t at = 0, slash; (slash = row.find('/', at)) != std::string::npos; at = slash + 1) {
      std::string n = row.substr(at, slash - at);
      n.erase(0, n.find_first_not_of(' '));
      order.push_back(n);
    }
  }
  return order;
}

// Eight runs at once in one folder, thirty times: every run that showed its scores ended with
// status 0 and is kept with its own bytes (its answers and its order); every other one failed
// with status 1 and said why.
TEST(KeptRecordsProgram, RunsSideBySideEachKeepTheirOwn) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "eight wine processes at once take too long";
  TempDir streams;
  const std::string work = streams.path() + "/work";
  std::filesystem::create_directory(work);
  write_file(work + "/test-psy.txt", read_file(SAMPLE_BANK));
  constexpr int kRuns = 8, kRounds = 30;
  for (int r = 0; r < kRuns; ++r) write_file(streams.path() + "/in" + std::to_string(r), same_answers(1 + r % 3, r / 3));
  // Each kept result's answer line names its run; its order must be the one that run showed.
  std::map<std::string, int> finished;  // answer line -> runs that finished with it
  std::map<std::string, std::vector<std::vector<std::string>>> orders;
  int failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> pids;
    for (int r = 0; r < kRuns; ++r) {
      const std::string n = std::to_string(r);
      pids.push_back(spawn_in(work, streams.path() + "/in" + n, streams.path() + "/out" + n, streams.path() + "/err" + n));
    }
    for (int r = 0; r < kRuns; ++r) {
      int status = 0;
      ASSERT_GT(pids[static_cast<std::size_t>(r)], 0);
      ::waitpid(pids[static_cast<std::size_t>(r)], &status, 0);
      const std::string n = std::to_string(r);
      const std::string out = read_file(streams.path() + "/out" + n), err = read_file(streams.path() + "/err" + n);
      const bool scores = out.find("vraie intelligence (pourmille du maximum) :") != std::string::npos;
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (scores) {
        EXPECT_EQ(code, 0) << err;
        const std::string answer = std::to_string(1 + r % 3) + "/" + std::to_string(r / 3);
        ++finished[answer];
        orders[answer].push_back(order_of_transcript(out));
      } else {
        EXPECT_EQ(code, 1);
        EXPECT_FALSE(err.empty());
        ++failed;
      }
    }
  }
  std::map<std::string, int> kept;
  for (const std::string& name : kept_names(work + "/" + kFolder)) {
    const std::string result = read_file(work + "/" + kFolder + "/" + name);
    const auto lines = crlf_lines(result);
    ASSERT_EQ(lines.size(), 164u) << name;
    EXPECT_FALSE(name.ends_with("-incomplet.txt")) << name;
    const std::string answer = lines[1];
    for (std::size_t i = 1; i < 160; i += 2) EXPECT_EQ(lines[i], answer) << name;  // one run's answers only
    ++kept[answer];
    auto& shown = orders[answer];
    auto same = std::find(shown.begin(), shown.end(), order_of_result(result));
    EXPECT_NE(same, shown.end()) << name << ": an order that no run of these answers showed";
    if (same != shown.end()) shown.erase(same);
  }
  EXPECT_EQ(kept, finished);
  EXPECT_GT(finished.size(), 0u);
  RecordProperty("failed_runs", failed);
}

// A run held between its scores and its keep: a second run in the folder cannot empty or
// rewrite the result meanwhile (status 1, said why, nothing changed), and the first run keeps
// its own bytes. A writer that ignores the lock and changes the result then fails the keep,
// with status 1 and its reason, and nothing is kept.
TEST(KeptRecordsProgram, ARunHeldAtItsKeepKeepsItsOwnBytes) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "a preload shim reaches Linux programs only";
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "the result changed meanwhile" : "a second run meanwhile");
    TempDir dir;
    write_file("test-psy.txt", read_file(SAMPLE_BANK));
    const std::string err = dir.path() + "/first.err";
    testing_support::HeldProgram run(REVIDUDAREZ, HOLD_COPY_SHIM, dir.path(), ".resultat-", err);  // the kept copy's file
    ASSERT_GT(run.pid(), 0);
    ASSERT_TRUE(run.type_and_close(same_answers(1, 1)));
    EXPECT_TRUE(run.await_held()) << "the first run never made its kept copy";
    const std::string first = read_file("resultat.txt");
    EXPECT_EQ(crlf_lines(first).size(), 164u);

    if (changed) {
      write_file("resultat.txt", first + "x\r\n");  // no lock asked, none honoured
    } else {
      auto second = run_program(REVIDUDAREZ, dir.path(), same_answers(3, 2));
      EXPECT_EQ(second.status, 1);
      EXPECT_NE(second.err.find("un autre programme tient ce fichier ouvert"), std::string::npos) << second.err;
      EXPECT_EQ(read_file("resultat.txt"), first);
    }
    const int status = run.release();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), changed ? 1 : 0);
    std::vector<std::string> names = kept_names();
    if (changed) {
      EXPECT_TRUE(names.empty());
      EXPECT_EQ(read_file(err), "Fichier modifi\x82 pendant sa copie.\nresultat.txt : copie de sauvegarde impossible "
                                "(Fichier modifi\x82 pendant sa copie)\n");
    } else {
      ASSERT_EQ(names.size(), 1u);
      EXPECT_EQ(read_file(kFolder + "/" + names[0]), first);
      EXPECT_EQ(crlf_lines(first)[1], "1/1");
    }
  }
}

// A run stopped at question 30 that cannot keep its answers (a file stands where the results
// folder goes): its line says that they were not kept but wait in the result file, and the
// first start that can keep them does.
TEST(KeptRecordsProgram, AStoppedRunThatCannotKeepSaysWhereItsAnswersAre) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  write_file(kFolder, "");
  auto run = run_program(REVIDUDAREZ, dir.path(), same_answers(1, 2, 29) + "x\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Questionnaire arr\x88t\x82 \x85 la question 30 : les 29 r\x82ponses donn\x82"
                         "es n'ont pas pu \x88tre gard\x82" "es dans resultats/ et restent dans resultat.txt, que la "
                         "prochaine ex\x82" "cution essaiera de garder.\n"),
            std::string::npos)
      << run.err;
  const std::string left = read_file("resultat.txt");
  EXPECT_EQ(crlf_lines(left).size(), 59u);
  std::filesystem::remove(kFolder);
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), "").status, 3);
  const std::vector<std::string> names = kept_names();
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(read_file(kFolder + "/" + names[0]), left);
}

// A complete run whose keep failed (a file stands where the results folder goes) is kept by the
// next start that can: the copy alone would lose it at the run after that.
TEST(KeptRecordsProgram, ACompleteRunThatCouldNotKeepIsKeptByTheNextStart) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  write_file(kFolder, "");
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(1, 1)).status, 1);
  const std::string first = read_file("resultat.txt");
  std::filesystem::remove(kFolder);
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(2, 1)).status, 0);
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(3, 1)).status, 0);
  std::vector<std::string> kept;
  for (const std::string& name : kept_names()) kept.push_back(read_file(kFolder + "/" + name));
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(std::count(kept.begin(), kept.end(), first), 1);
  for (const std::string& name : kept_names()) EXPECT_FALSE(name.ends_with("-incomplet.txt")) << name;
}

// A result file the user may not write (a user who is not root: root runs it as nobody) fails
// the run before anything changes: the result, its copy, and no results folder made.
TEST(KeptRecordsProgram, AResultThatCannotBeWrittenChangesNoFile) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "Windows' own case is a file held by another program";
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(1, 1)).status, 0);
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(2, 1)).status, 0);
  std::filesystem::remove_all(kFolder);
  const std::string result = read_file("resultat.txt"), copy = read_file("resultat-precedent.txt");
  ASSERT_EQ(::chmod("resultat.txt", 0444), 0);
  ASSERT_EQ(::chmod(".", 0777), 0);  // nobody may make files here: only the result stops it
  const bool as_root = ::geteuid() == 0;
  auto [pid, input] = testing_support::start_on_pipe(REVIDUDAREZ, [as_root] {
    if (as_root && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(126);
  });
  ASSERT_GT(pid, 0);
  const std::string answers = same_answers(3, 1);
  (void)!::write(input, answers.data(), answers.size());
  ::close(input);
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 126) << "could not run as nobody";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read_file("resultat.txt"), result);
  EXPECT_EQ(read_file("resultat-precedent.txt"), copy);
  EXPECT_FALSE(std::filesystem::exists(kFolder));
  ::chmod(".", 0700);
}

// --client names every kept result of the start, whole or cut short; a code that is not one
// is refused with status 2 and one line saying what a code holds, and nothing is touched.
TEST(KeptRecordsProgram, ClientCodes) {
  testing_support::ScopedEnv all("LC_ALL", "C.UTF-8");
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), same_answers(1, 1), "", {"--client", "DUP-01"}).status, 0);
  // The Windows build still names its files in code page 850: its accented codes are checked
  // by the code's own tests, and its file names here with an ASCII code.
  const std::string code = testing_support::kUnderWine ? "Elodie_2" : "\xC3\x89lodie_2";
  EXPECT_EQ(run_program(REVIDUDAREZ, dir.path(), "1\n1\nx\n", "", {"--client=" + code}).status, 1);
  std::vector<std::string> names = kept_names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_TRUE(names[0].starts_with("DUP-01-20") && !names[0].ends_with("-incomplet.txt")) << names[0];
  EXPECT_TRUE(names[1].starts_with(code + "-20") && names[1].ends_with("-incomplet.txt")) << names[1];

  const std::string rule = std::string(formats::kClientCodeRule) + "\n";  // code page 850 when redirected
  // "resultat" fits every other part of the rule: the line must say why it is refused.
  EXPECT_NE(rule.find("\xAE resultat \xAF"), std::string::npos) << rule;
  const std::vector<std::string> bad[] = {
      {"--client=-x"}, {"--client", "a b"}, {"--client", std::string(33, 'a')}, {"--client", "resultat"},
      {"--client="},   {"--client", "a+b"},
  };
  for (const auto& args : bad) {
    TempDir empty;
    write_file("test-psy.txt", read_file(SAMPLE_BANK));
    auto run = run_program(REVIDUDAREZ, empty.path(), same_answers(1, 1), "", args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.err, rule) << args.back();
    EXPECT_EQ(run.out, "") << args.back();
    EXPECT_FALSE(testing_support::exists("resultat.txt")) << args.back();
  }
}

}  // namespace
