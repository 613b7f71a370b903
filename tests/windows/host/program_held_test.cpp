// The Windows programs on a result that another Windows program holds open for writing:
// both fail with Windows' own number for it, 32, and the result is left as it was.
#include <gtest/gtest.h>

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

  auto questionnaire = run_program(REVIDUDAREZ, dir.path(), "1\n1\n");
  EXPECT_EQ(questionnaire.status, 1);
  EXPECT_TRUE(questionnaire.err.starts_with("Erreur E/S 32.\n")) << questionnaire.err;
  auto advisor = run_program(MIRELON, dir.path(), "resultat\n");
  EXPECT_EQ(advisor.status, 1);
  EXPECT_TRUE(advisor.err.starts_with("Erreur E/S 32.\n")) << advisor.err;

  ::close(input);
  int status = 0;
  ::waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(read_file("resultat.txt"), "kept\r\n");
}

}  // namespace
