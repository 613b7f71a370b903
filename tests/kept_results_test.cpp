// Every result kept in the results folder: names by date and time, never one over another,
// private modes, nothing kept of a run without answers, a cut one marked incomplete, what a
// killed run left kept once, the folder's link and owner rules, and a failure to keep reported
// after the result is complete.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "formats/result_format.h"
#include "questionnaire/kept_results.h"
#include "shell/text/io_failure.h"
#include "tests/support/failure_code.h"
#include "tests/support/held_file.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::code_of;
using testing_support::HeldFile;
using testing_support::read_file;
using testing_support::run_questions;
using testing_support::same_answers;
using testing_support::TempDir;
using testing_support::write_file;
using testing_support::write_small_bank;

const std::string kFolder = formats::kResultsFolder;

// The names in the results folder, in byte order (none when it is missing).
std::vector<std::string> kept_names() { return testing_support::names_in(kFolder); }

// Gives the file `name` the time of last change `when`.
void set_modified(const std::string& name, std::time_t when) {
  const struct timespec times[2] = {{when, 0}, {when, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, 0), 0) << name;
}

mode_t mode_of(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::lstat(name.c_str(), &st), 0) << name;
  return st.st_mode & 07777;
}

// Local time as the names give it, here one hour after UTC (a zone that needs no time zone files).
class KeptResults : public testing::Test {
 protected:
  void SetUp() override {
    ::tzset();
    umask_ = ::umask(022);
  }
  void TearDown() override {
    ::umask(umask_);
    ::tzset();
  }
  mode_t umask_ = 0;
  testing_support::ScopedEnv tz_{"TZ", "CET-1"};
  TempDir dir_;
};

TEST_F(KeptResults, NamesByLocalDateAndTime) {
  const std::time_t when = 1798126212;  // 2026-12-24 15:30:12 UTC
  EXPECT_EQ(kept_result_name(when, 1), "resultat-2026-12-24-163012.txt");
  EXPECT_EQ(kept_result_name(when, 2), "resultat-2026-12-24-163012-2.txt");
  EXPECT_EQ(kept_result_name(when, 13), "resultat-2026-12-24-163012-13.txt");
}

// Two complete runs, one without answers and one cut by a bad answer: three files kept, each
// the result of its run (the cut one marked incomplete), in a folder readable by the user alone.
TEST_F(KeptResults, TwoCompleteRunsAnEmptyOneAndACutOne) {
  write_small_bank();
  std::vector<std::string> results;
  for (const std::string& input : {same_answers(1, 2), std::string(), same_answers(3, 0), std::string("1\n1\nx\n")}) {
    int failure = run_questions(input).failure;
    EXPECT_EQ(failure, input.starts_with("1\n1\nx") ? shell::kBadNumber : 0);
    if (!input.empty()) results.push_back(read_file("resultat.txt"));
  }
  std::vector<std::string> names = kept_names();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.ends_with("-incomplet.txt"); }), 1);
  EXPECT_EQ(mode_of(kFolder), 0700u);
  std::vector<std::string> kept;
  for (const std::string& name : names) {
    EXPECT_TRUE(name.starts_with("resultat-20") && name.ends_with(".txt")) << name;
    EXPECT_EQ(mode_of(kFolder + "/" + name), 0600u) << name;
    kept.push_back(read_file(kFolder + "/" + name));
  }
  std::sort(kept.begin(), kept.end());
  std::sort(results.begin(), results.end());
  EXPECT_EQ(kept, results);
}

// Keeping in the same second takes the next free suffix and leaves every file there alone,
// a file the user put at the first name included.
TEST_F(KeptResults, ATakenNameIsNeverOverwritten) {
  write_small_bank();
  ASSERT_EQ(run_questions(same_answers(2, 1)).failure, 0);
  std::filesystem::remove_all(kFolder);
  const std::time_t when = 1798126212;
  const std::string result = read_file("resultat.txt");
  ASSERT_EQ(::mkdir(kFolder.c_str(), 0755), 0);
  write_file(kFolder + "/" + kept_result_name(when, 1), "mine");
  set_modified("resultat.txt", when);  // a result is kept under the time it was written
  EXPECT_EQ(keep_result(HeldFile("resultat.txt").held(), "", false), kept_result_name(when, 2));
  EXPECT_EQ(keep_result(HeldFile("resultat.txt").held(), "", false), kept_result_name(when, 3));
  EXPECT_EQ(read_file(kFolder + "/" + kept_result_name(when, 1)), "mine");
  EXPECT_EQ(read_file(kFolder + "/" + kept_result_name(when, 3)), result);
  EXPECT_EQ(kept_names().size(), 3u);
  EXPECT_EQ(mode_of(kFolder), 0755u);  // a folder that was there keeps its mode
}

// The folder's name follows the rules of every file: a link of the user's to a folder is
// followed; another user's link in a folder not theirs (at the name or as a folder on the
// way), a link to a file, or a file at the name refuse the copy, and the run fails once its
// result is complete.
TEST_F(KeptResults, FolderLinksAndWhatStandsAtItsName) {
  write_small_bank();
  struct Case {
    const char* what;
    std::function<void()> plant;
    int failure;
  };
  const Case cases[] = {
      {"own link to a folder",
       [] {
         std::filesystem::create_directory("elsewhere");
         std::filesystem::create_directory_symlink("elsewhere", kFolder);
       },
       0},
      {"another user's link",
       [] {
         std::filesystem::create_directory("elsewhere");
         std::filesystem::create_directory_symlink("elsewhere", kFolder);
         ASSERT_EQ(::lchown(kFolder.c_str(), 4242, 4242), 0);
       },
       shell::kAccessDenied},
      {"another user's link used as a folder on the way",
       [] {
         std::filesystem::create_directories("elsewhere/store");
         std::filesystem::create_directory_symlink("elsewhere", "via");
         ASSERT_EQ(::lchown("via", 4242, 4242), 0);
         std::filesystem::create_directory_symlink("via/store", kFolder);
       },
       shell::kAccessDenied},
      {"link to a file",
       [] {
         write_file("plain.txt", "x");
         std::filesystem::create_symlink("plain.txt", kFolder);
       },
       shell::kAccessDenied},
      {"a file at the name", [] { write_file(kFolder, "x"); }, shell::kAccessDenied},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("elsewhere");
    std::filesystem::remove("via");
    std::filesystem::remove_all(kFolder);
    std::filesystem::remove("plain.txt");
    // A result whose keep failed is kept at the next start: each case starts without one.
    std::filesystem::remove("resultat.txt");
    c.plant();
    auto run = run_questions(same_answers(1, 1));
    EXPECT_EQ(run.failure, c.failure) << c.what;
    const std::string scores = "vraie intelligence (pourmille du maximum) :  667\r\n";
    EXPECT_TRUE(read_file("resultat.txt").ends_with(scores)) << c.what;
    EXPECT_TRUE(run.console.ends_with(scores)) << c.what;
    std::size_t kept = 0;
    if (std::filesystem::is_directory("elsewhere"))
      for (const auto& e : std::filesystem::directory_iterator("elsewhere"))
        kept += e.path().filename().string().starts_with("resultat-");
    EXPECT_EQ(kept, c.failure == 0 ? 1u : 0u) << c.what;
  }
}

// In a shared sticky folder (as /tmp), another user's folder at the name is never written in.
TEST_F(KeptResults, AnotherUsersFolderInASharedStickyFolder) {
  write_small_bank();
  ASSERT_EQ(run_questions(same_answers(1, 1)).failure, 0);
  std::filesystem::remove_all(kFolder);
  ASSERT_EQ(::mkdir("shared", 01777), 0);
  ASSERT_EQ(::chmod("shared", 01777), 0);
  write_file("shared/resultat.txt", read_file("resultat.txt"));
  ASSERT_EQ(::mkdir(("shared/" + kFolder).c_str(), 0777), 0);
  ASSERT_EQ(::chown(("shared/" + kFolder).c_str(), 4242, 4242), 0);
  ASSERT_EQ(::chdir("shared"), 0);
  set_modified("resultat.txt", 0);
  EXPECT_EQ(code_of([] { keep_result(HeldFile("resultat.txt").held(), "", false); }), shell::kAccessDenied);
  EXPECT_TRUE(std::filesystem::is_empty(kFolder));
  ASSERT_EQ(::chown(kFolder.c_str(), ::geteuid(), ::getegid()), 0);  // the user's own folder there is used
  EXPECT_EQ(keep_result(HeldFile("resultat.txt").held(), "", false), kept_result_name(0, 1));
  ASSERT_EQ(::chdir(".."), 0);
}

// A result the rule rules out (no answer, cut, a 0x1A inside) is not kept and no folder made.
TEST_F(KeptResults, OnlyACompleteResultWithAnAnswer) {
  write_small_bank();
  ASSERT_EQ(run_questions(same_answers(1, 1)).failure, 0);
  const std::string whole = read_file("resultat.txt");
  std::filesystem::remove_all(kFolder);
  const std::string cases[] = {whole.substr(0, whole.size() - 2), whole.substr(0, whole.find("soumission")),
                               run_questions("").failure == 0 ? read_file("resultat.txt") : "run failed"};
  for (const std::string& bytes : cases) {
    std::filesystem::remove_all(kFolder);
    write_file("resultat.txt", bytes);
    EXPECT_EQ(keep_result(HeldFile("resultat.txt").held(), "", false), "");
    EXPECT_FALSE(std::filesystem::exists(kFolder));
    // A run that ended before its last answer keeps what has an answer, marked incomplete.
    set_modified("resultat.txt", 0);
    const bool answered = bytes != cases[2];
    EXPECT_EQ(keep_result(HeldFile("resultat.txt").held(), "", true),
              answered ? "resultat-1970-01-01-010000-incomplet.txt" : "");
    if (answered) {
      EXPECT_EQ(read_file(kFolder + "/resultat-1970-01-01-010000-incomplet.txt"), bytes);
    }
  }
}

// What a killed run left is kept once, under the time it was written and with no client: not
// again when a kept result of that time, whoever's, holds its bytes; again under another time
// or other bytes; never one without an answer. A complete result that its run could not keep
// is kept too, marked incomplete only when a question has no answer: the copy alone would
// lose it two runs later.
TEST_F(KeptResults, WhatARunLeftIsKeptOnce) {
  write_small_bank();
  ASSERT_EQ(run_questions(same_answers(1, 1)).failure, 0);
  const std::string whole = read_file("resultat.txt");
  const std::string cut = whole.substr(0, whole.find("code", whole.find("1/1")));  // one question answered
  std::filesystem::remove_all(kFolder);
  const auto left = [](const std::string& bytes, std::time_t when) {
    write_file("resultat.txt", bytes);
    set_modified("resultat.txt", when);
    return keep_left_result(HeldFile("resultat.txt").held());
  };
  EXPECT_EQ(left(whole, 5), "resultat-1970-01-01-010005.txt");
  EXPECT_EQ(left(whole, 5), "");
  EXPECT_EQ(read_file(kFolder + "/resultat-1970-01-01-010005.txt"), whole);
  std::string unanswered = whole;
  unanswered.replace(unanswered.find("1/1"), 3, "0/0");
  EXPECT_EQ(left(unanswered, 6), "resultat-1970-01-01-010006-incomplet.txt");
  std::filesystem::remove_all(kFolder);
  EXPECT_EQ(left(whole.substr(0, whole.find("\r\n") + 2), 0), "");  // no answer yet
  EXPECT_EQ(left("code 1\r\n0/0\r\n", 0), "");
  EXPECT_FALSE(std::filesystem::exists(kFolder));
  EXPECT_EQ(left(cut, 0), "resultat-1970-01-01-010000-incomplet.txt");
  EXPECT_EQ(left(cut, 0), "");
  ASSERT_EQ(::rename((kFolder + "/resultat-1970-01-01-010000-incomplet.txt").c_str(),
                     (kFolder + "/DUP-1970-01-01-010000-incomplet.txt").c_str()), 0);
  EXPECT_EQ(left(cut, 0), "");  // kept already, under a client's code
  EXPECT_EQ(left(cut + "code 9\r\n", 0), "resultat-1970-01-01-010000-incomplet.txt");
  EXPECT_EQ(left(cut, 1), "resultat-1970-01-01-010001-incomplet.txt");
  EXPECT_EQ(read_file(kFolder + "/resultat-1970-01-01-010001-incomplet.txt"), cut);
}

}  // namespace
}  // namespace questionnaire
