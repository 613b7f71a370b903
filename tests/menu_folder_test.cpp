// The menu start's system steps (the documents folder asked, the working folder made and
// entered, the sample bank copied) with each of their calls failing in turn: a step fails
// whole, leaves no temporary copy nor part of a bank, and no error pending for the run.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/menu_system.h"
#include "shell/runner/bank_copy.h"
#include "shell/text/io_failure.h"
#include "tests/support/fault_calls.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/user_dirs.h"

namespace {

using testing_support::Fault;
using testing_support::FaultyCalls;
using testing_support::read_file;
using testing_support::ScopedEnv;
using testing_support::TempDir;

struct Steps {
  std::string documents;
  bool entered = false, copied = false;
  int left_pending = 0;  // an error pending after the steps that went well
};

// The steps as the menu start takes them, from the folder `from`, which is entered again after.
Steps take_steps(int from) {
  Steps s;
  s.documents = shell::documents_folder().path;
  const std::string folder = shell::path_in(s.documents, "Revidudarez");
  int code = 0;  // said by the start, with its cause
  s.entered = shell::make_folders(folder, code) && shell::enter_folder(folder, code);
  s.copied = s.entered && !shell::name_taken("test-psy.txt") && shell::readable(SAMPLE_BANK) &&
             shell::copy_bank(SAMPLE_BANK, "test-psy.txt");
  s.left_pending = shell::take_io_error();
  if (::fchdir(from) != 0) std::abort();
  return s;
}

TEST(MenuFolder, EveryCallOfTheStartsSteps) {
  TempDir dir;
  ScopedEnv home("HOME", dir.path() + "/home");
  ScopedEnv path("PATH", testing_support::fake_user_dirs(dir.path() + "/bin", dir.path() + "/docs"));
  int here = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(here, 0);
  const std::string bank = read_file(SAMPLE_BANK);
  auto reset = [&] {
    std::filesystem::remove_all(dir.path() + "/home");
    std::filesystem::remove_all(dir.path() + "/docs");
  };
  int total = 0;
  Steps clean;
  {
    FaultyCalls calls;
    clean = take_steps(here);
    total = calls.total();
  }
  ASSERT_EQ(clean.documents, dir.path() + "/docs");
  ASSERT_TRUE(clean.copied);
  for (int err : {EIO, EINTR}) {
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE((err == EIO ? "EIO at call " : "EINTR at call ") + std::to_string(k) + " of " + std::to_string(total));
      reset();
      Steps s;
      {
        FaultyCalls calls(Fault{std::nullopt, k, err});
        s = take_steps(here);
        EXPECT_TRUE(calls.fired());
      }
      EXPECT_EQ(s.left_pending, 0);
      if (err == EINTR) {
        EXPECT_EQ(s.documents, clean.documents);
        EXPECT_TRUE(s.copied);
      } else {
        // A user-folders command that cannot be asked leaves the usual documents folder.
        EXPECT_TRUE(s.documents == clean.documents || s.documents == dir.path() + "/home/Documents") << s.documents;
      }
      const std::string work = s.documents + "/Revidudarez";
      if (!std::filesystem::is_directory(work)) continue;
      for (const auto& e : std::filesystem::directory_iterator(work))
        EXPECT_FALSE(e.path().filename().string().starts_with(".test-psy.txt.")) << e.path();
      const std::string copied = read_file(work + "/test-psy.txt");
      EXPECT_TRUE(copied == "<missing>" || copied == bank);
      EXPECT_EQ(copied == bank, s.copied);
    }
  }
  ::close(here);
}

}  // namespace
