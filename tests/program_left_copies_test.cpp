// Runs killed at each point of their named files' lives, where unnamed files are missing: a
// live run's files stay through another run's start, and a killed run's go at the next start.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "tests/support/answers.h"
#include "tests/support/held_run.h"
#include "tests/support/installed_copy.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

using testing_support::every_answer_one;
using testing_support::exists;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::ScopedEnv;
using testing_support::TempDir;
using testing_support::write_file;

// The names in the working folder `work` and its results folder that a run gives files before
// their own (paths from `work`).
std::vector<std::string> temporary_names(const std::string& work) {
  std::vector<std::string> names;
  for (const char* folder : {".", "resultats"}) {
    const std::string path = work + "/" + folder;
    if (!std::filesystem::is_directory(path)) continue;
    for (const auto& e : std::filesystem::directory_iterator(path)) {
      std::string name = e.path().filename().string();
      if (name.find(".tmp") != std::string::npos || name.find(".new") != std::string::npos ||
          name.starts_with(".test-psy.txt."))
        names.push_back(std::string(folder) + "/" + name);
    }
  }
  return names;
}

TEST(LeftCopies, AKilledRunLeavesNothingPastTheNextStart) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "a preload shim reaches Linux programs only";
  struct Point {
    const char* what;
    const char* at;
    const char* when;
    bool menu;  // a start from the desktop menu, which copies the sample bank
  };
  const Point points[] = {
      {"the copy just made, not locked yet", "resultat-precedent.txt.new", "made", false},
      {"the copy locked under its private name", "resultat-precedent.txt.new", "renaming", false},
      {"the copy under its temporary name", "resultat-precedent.txt.tmp", "renamed", false},
      {"a kept result being written", ".resultat-", "made", false},
      {"the menu start's copy of the sample bank", ".test-psy.txt.", "made", true},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    TempDir dir;
    ScopedEnv home("HOME", dir.path() + "/home");
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    std::string program = REVIDUDAREZ, work = dir.path();
    std::vector<std::string> args;
    if (p.menu) {
      program = testing_support::install_questionnaire_under(dir.path() + "/usr");
      work = dir.path() + "/home/Documents/Revidudarez";
      args = {"--menu"};
    } else {
      write_file("test-psy.txt", read_file(SAMPLE_BANK));
      ASSERT_EQ(run_program(program, work, every_answer_one()).status, 0);  // a result for the copy
    }
    auto [pid, held] = testing_support::start_held(program, dir.path(), p.at, p.when, every_answer_one(), args);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(held) << "the run never got there";
    const std::vector<std::string> left = temporary_names(work);
    EXPECT_FALSE(left.empty());

    run_program(program, dir.path(), every_answer_one(), "", args);
    for (const std::string& name : left) EXPECT_TRUE(exists(work + "/" + name)) << "a live run's " << name;

    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (const std::string& name : left) EXPECT_TRUE(exists(work + "/" + name)) << "the killed run's " << name;
    auto next = run_program(program, dir.path(), every_answer_one(), "", args);
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(temporary_names(work), std::vector<std::string>{});
  }
}

}  // namespace
