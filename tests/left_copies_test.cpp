// The cleanup at a run's start: which of the files at temporary names go, by their name, their
// maker's process, their owner and their lock, in the run's folder and in the results folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "questionnaire/left_copies.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::exists;
using testing_support::TempDir;
using testing_support::write_file;

// A process id above any system's largest (4194304): no process has it.
const std::string kGone = "99999999";
// The first process, which always runs.
const std::string kLive = "1";
// A kept result's name, as the results folder holds them.
const std::string kKept = "resultat-2026-12-24-153012.txt";

TEST(LeftCopies, OnlyTheFilesOfGoneRunsAtTheProgramsOwnNamesGo) {
  struct Case {
    std::string name;
    bool goes;
  };
  const std::string own = std::to_string(::getpid());  // this run, which has made none yet
  const Case cases[] = {
      {"resultat-precedent.txt.tmp" + kGone, true},
      {"resultat-precedent.txt.tmp" + kGone + "-3", true},
      {"resultat-precedent.txt.new" + kGone, true},  // killed before it was locked
      {"resultat-precedent.txt.new" + kGone + "-1", true},
      {"resultat-precedent.txt.new" + own, true},
      {".test-psy.txt." + kGone, true},
      {"resultats/." + kKept + ".tmp" + kGone, true},
      {"resultats/.CLIENT-7-2026-12-24-153012-2-incomplet.txt.tmp" + kGone + "-2", true},
      // A live run's files, locked or not yet.
      {"resultat-precedent.txt.new" + kLive, false},
      {"resultat-precedent.txt.tmp" + kLive, false},
      {".test-psy.txt." + kLive, false},
      {"resultats/." + kKept + ".tmp" + kLive, false},
      // Names that are not the program's own.
      {"resultat-precedent.txt.new", false},
      {"resultat-precedent.txt.new0" + kGone, false},
      {"resultat-precedent.txt.newer", false},
      {"resultat.txt.tmp" + kGone, false},
      {".test-psy.txt." + kGone + "-1", false},  // the bank's copy has one name only
      {".mes-notes.txt." + kGone, false},
      {"resultats/.notes.txt.tmp" + kGone, false},
      {"resultats/" + kKept + ".tmp" + kGone, false},  // not hidden: not a temporary name
      {"resultats/." + kKept + ".new" + kGone, false},
      {".resultat-2026-12-24-153012.txt.tmp" + kGone, false},  // a kept copy's, outside its folder
  };
  TempDir dir;
  std::filesystem::create_directory("resultats");
  for (const Case& c : cases) write_file(c.name, "left\r\n");
  questionnaire::remove_left_copies();
  for (const Case& c : cases) EXPECT_EQ(exists(c.name), !c.goes) << c.name;
}

// A gone run's name that holds something the cleanup must not take: a file locked by a live
// process, a folder, a link, another user's file.
TEST(LeftCopies, WhatIsHeldOrNotAFileOfTheUsersStays) {
  TempDir dir;
  const std::string locked = "resultat-precedent.txt.tmp" + kGone;
  write_file(locked, "held\r\n");
  int fd = ::open(locked.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_SH), 0);
  const std::string folder = "resultat-precedent.txt.new" + kGone;
  std::filesystem::create_directory(folder);
  write_file("target", "mine\r\n");
  const std::string link = ".test-psy.txt." + kGone;
  std::filesystem::create_symlink("target", link);
  std::vector<std::string> stay = {locked, folder, link};
  if (::geteuid() == 0) {
    const std::string others = "resultat-precedent.txt.new" + kGone + "-1";
    write_file(others, "another's\r\n");
    ASSERT_EQ(::chown(others.c_str(), 4242, 4242), 0);
    stay.push_back(others);
  }
  questionnaire::remove_left_copies();
  for (const std::string& name : stay) EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(name))) << name;
  EXPECT_TRUE(exists("target"));
  ::close(fd);
  questionnaire::remove_left_copies();  // once nobody holds it, it goes
  EXPECT_FALSE(exists(locked));
}

}  // namespace
