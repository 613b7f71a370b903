// What the Windows programs do as Windows programs: on a result that another Windows program
// holds open for writing, both fail with Windows' own number for it, 32, and the result is
// left as it was; a kept copy held for a moment is replaced once it is let go, one held for
// good is not; a name typed in code page 850 opens the file of that name.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

TEST(HeldResult, IsErrorThirtyTwoForBothPrograms) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  write_file("resultat.txt", "kept\r\n");
  auto [pid, input] = testing_support::start_on_pipe(HOLD_FILE, {}, {"resultat.txt", "held"});
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 3000 && !testing_support::exists("held"); ++i) ::usleep(10000);
  ASSERT_TRUE(testing_support::exists("held"));

  // The line naming the file says that another program holds it.
  const std::string held = "Erreur E/S 32.\nresultat.txt : lecture impossible (Erreur E/S 32) : un autre programme";
  auto questionnaire = run_program(REVIDUDAREZ, dir.path(), "1\n1\n");
  EXPECT_EQ(questionnaire.status, 1);
  EXPECT_TRUE(questionnaire.err.starts_with(held)) << questionnaire.err;
  auto advisor = run_program(MIRELON, dir.path(), "resultat\n");
  EXPECT_EQ(advisor.status, 1);
  EXPECT_TRUE(advisor.err.starts_with(held)) << advisor.err;

  ::close(input);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file("resultat.txt"), "kept\r\n");
}

// Starts the holder of `name`, for `ms` milliseconds or until its input is closed (ms empty),
// and waits until it holds the file.
testing_support::StartedProgram hold(const std::string& name, const std::string& ms = "") {
  std::vector<std::string> args{name, "held"};
  if (!ms.empty()) args.push_back(ms);
  std::filesystem::remove("held");
  auto started = testing_support::start_on_pipe(HOLD_FILE, {}, args);
  for (int i = 0; i < 3000 && !testing_support::exists("held"); ++i) ::usleep(10000);
  std::filesystem::remove("held");
  return started;
}

void let_go(const testing_support::StartedProgram& holder) {
  ::close(holder.input);
  ::waitpid(holder.pid, nullptr, 0);
}

TEST(HeldResult, AKeptCopyHeldForAMomentIsReplacedOnceLetGo) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), input).status, 0);
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), input).status, 0);  // the kept copy exists now
  const std::string second = read_file("resultat.txt");

  auto moment = hold("resultat-precedent.txt", "300");
  auto run = run_program(REVIDUDAREZ, dir.path(), input);
  let_go(moment);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(read_file("resultat-precedent.txt"), second);

  auto for_good = hold("resultat-precedent.txt");
  const std::string before = read_file("resultat.txt");
  run = run_program(REVIDUDAREZ, dir.path(), input);
  let_go(for_good);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("resultat-precedent.txt : copie de sauvegarde impossible"), std::string::npos) << run.err;
  EXPECT_EQ(read_file("resultat.txt"), before);  // the result is not emptied when its copy fails
  std::size_t left = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) left += e.path().filename().string().find(".tmp") != std::string::npos;
  EXPECT_EQ(left, 0u) << "a temporary copy was left behind";
}

// "résultat" typed at the advisor's console (code page 850 bytes) opens résultat.txt, whose
// name wine keeps in UTF-8 on this side.
TEST(WindowsNames, ANameTypedInCodePage850OpensItsFile) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), input).status, 0);
  std::filesystem::rename("resultat.txt", "r\xC3\xA9sultat.txt");
  auto run = run_program(MIRELON, dir.path(), "r\x82sultat\n5\n1\n0\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find(" 667 pourmille"), std::string::npos) << run.out;
}

}  // namespace
