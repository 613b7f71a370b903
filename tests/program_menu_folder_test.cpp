// The menu start's working folder against others' folders and links: refused with a line that
// says why, nothing written there; a missing one made for the user alone; a relative HOME refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "tests/support/answers.h"
#include "tests/support/installed_copy.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"
#include "tests/support/user_dirs.h"

namespace {

using testing_support::every_answer_one;
using testing_support::names_in;
using testing_support::run_program;
using testing_support::ScopedEnv;
using testing_support::TempDir;

// Both tests install the questionnaire in a temporary folder and start it with --menu, with HOME
// and PATH set beforehand so that the run finds its documents folder there. The first test puts a
// folder or link owned by kOther where the working folder belongs, then checks the status, the
// message and that the planted folder is still empty. The second checks the folders a run makes
// for itself, then tries HOME values that are not absolute.
constexpr uid_t kOther = 4242;

// The refusal of another's folder or link, as a UTF-8 locale shows it.
std::string refused(const std::string& folder) {
  // The literal is split before "crire" because a hex escape takes every hex digit after it, and
  // 'c' is one: unsplit, \xA9 would swallow it.
  return testing_support::as_the_programs_show(
      "Acc\xC3\xA8s refus\xC3\xA9 au dossier de travail " + folder +
      " : il appartient \xC3\xA0 un autre utilisateur, un lien d'un autre utilisateur y m\xC3\xA8ne, ou vous n'avez "
      "pas le droit d'y \xC3\xA9" "crire.\n");
}

TEST(MenuFolder, AnotherUsersFolderOrLinkIsRefusedAndNothingIsWrittenThere) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "the documents folder of Linux desktops";
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder or a link to another user needs root";
  struct Case {
    const char* what;
    mode_t documents_mode;  // the documents folder's
    bool link;              // Revidudarez is another's link to a folder, else another's folder (0777)
  };
  const Case cases[] = {
      {"another's folder in a shared sticky folder", 01777, false},
      {"another's link in the user's documents", 0755, true},
      {"another's link in a shared sticky folder", 01777, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string documents = dir.path() + "/documents";
    std::string planted = dir.path() + "/planted";
    std::filesystem::create_directories(documents);
    // The mode is set explicitly because the umask cuts the one create_directories gives.
    ASSERT_EQ(::chmod(documents.c_str(), c.documents_mode), 0);
    std::filesystem::create_directories(planted);
    // Open to everyone, so that the owner, not a missing write permission, is the ground for
    // refusal.
    ASSERT_EQ(::chmod(planted.c_str(), 0777), 0);
    ASSERT_EQ(::chown(planted.c_str(), kOther, kOther), 0);
    const std::string work = documents + "/Revidudarez";
    if (c.link) {
      std::filesystem::create_directory_symlink(planted, work);
      // lchown changes the link itself; chown would follow it to the planted folder and leave the
      // link with root.
      ASSERT_EQ(::lchown(work.c_str(), kOther, kOther), 0);
    } else {
      // A rename keeps the owner and mode. The variable then follows the folder to its new place,
      // so the last check lists the right one.
      std::filesystem::rename(planted, work);
      planted = work;
    }
    ScopedEnv home("HOME", dir.path() + "/home");
    ScopedEnv locale("LC_ALL", "C.UTF-8");
    ScopedEnv path("PATH", testing_support::fake_user_dirs(dir.path() + "/bin", documents));
    const std::string program = testing_support::install_questionnaire_under(dir.path() + "/usr");
    auto run = run_program(program, dir.path(), every_answer_one(), "", {"--menu"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(refused(work))) << run.err;
    EXPECT_EQ(run.out.find("table pseudo-aleatoire"), std::string::npos);
    EXPECT_EQ(names_in(planted), std::vector<std::string>{});
  }
}

// A missing working folder, and the documents folder above it, are made for the user alone,
// and the run works there; a HOME that is not absolute is refused, making nothing.
TEST(MenuFolder, MadeForTheUserAloneFromAnAbsoluteHomeOnly) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "the documents folder of Linux desktops";
  TempDir dir;
  ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  // The documents path given here is relative, yet the run is expected to work in HOME/Documents.
  ScopedEnv path("PATH", testing_support::fake_user_dirs(dir.path() + "/bin", "relative/documents"));
  const std::string program = testing_support::install_questionnaire_under(dir.path() + "/usr");
  {
    ScopedEnv home("HOME", dir.path() + "/home");
    auto run = run_program(program, dir.path(), every_answer_one(), "", {"--menu"});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* folder : {"/home/Documents", "/home/Documents/Revidudarez"}) {
      struct stat st {};
      ASSERT_EQ(::stat((dir.path() + folder).c_str(), &st), 0) << folder;
      // The mask drops the file type bits: 040700 becomes 0700, access for the owner only.
      EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() + "/home/Documents/Revidudarez/resultat.txt"));
  }
  // No shell expands the tilde here, so "~/home" is a relative path like the other two.
  for (const char* relative : {"home", "./home", "~/home"}) {
    SCOPED_TRACE(relative);
    ScopedEnv home("HOME", relative);
    // A folder of its own, since the parent already holds the installed program. Later turns find
    // it existing, which is no error.
    std::filesystem::create_directories(dir.path() + "/run");
    auto run = run_program(program, dir.path() + "/run", every_answer_one(), "", {"--menu"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with(std::string("Le dossier personnel HOME n'est pas un chemin absolu : ") +
                                    relative + ".\n"))
        << run.err;
    EXPECT_EQ(run.out, "");
    std::vector<std::string> made = names_in(dir.path() + "/run");
    // Names beginning with ".std" are set aside; anything else, such as a "home" or "~" folder
    // made from the relative path, fails the comparison.
    std::erase_if(made, [](const std::string& name) { return name.starts_with(".std"); });
    EXPECT_EQ(made, std::vector<std::string>{});
  }
}

}  // namespace
