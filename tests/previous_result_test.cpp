// The copy of the last complete result kept before a run empties the result file: when it
// is made, what it never replaces, and how a failed copy leaves the result.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "formats/complete_result.h"
#include "questionnaire/previous_result.h"
#include "shell/text/io_failure.h"
#include "tests/support/held_file.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using namespace testing_support;

// A complete result of a small-bank run whose answers are all `c`/`f`.
std::string complete_result(int c, int f) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  run_questions(same_answers(c, f));
  return read_file("resultat.txt");
}

// The last complete result survives a re-run, a typo at the first question and a run that
// fails before it ends; a partial result never replaces it.
TEST(PreviousResult, KeptBeforeTheResultIsEmptied) {
  const std::string first = complete_result(1, 2), second = complete_result(3, 0);
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  ASSERT_EQ(run_questions(same_answers(1, 2)).failure, 0);
  EXPECT_FALSE(exists(formats::kPreviousResultName));  // nothing to keep on the first run
  ASSERT_EQ(run_questions(same_answers(3, 0)).failure, 0);
  EXPECT_EQ(read_file(formats::kPreviousResultName), first);
  EXPECT_EQ(read_file("resultat.txt"), second);

  EXPECT_EQ(run_questions("x\n").failure, shell::kBadNumber);  // a typo at the first question
  EXPECT_EQ(read_file(formats::kPreviousResultName), second);
  EXPECT_EQ(read_file("resultat.txt"), "code 80\r\n");
  EXPECT_EQ(run_questions("1\n2\nx\n").failure, shell::kBadNumber);  // the partial result is not copied
  EXPECT_EQ(read_file(formats::kPreviousResultName), second);
}

// `text` with the byte at `at` changed to `c`.
std::string with_byte(std::string text, std::size_t at, char c) {
  text.at(at) = c;
  return text;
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
      {"a score label changed", with_byte(whole, whole.find("intelligence correcte"), 'I'), false},
      {"a score line shorter than its label", cut_label, false},
      {"a CR without LF inside a line", with_byte(whole, 3, '\r'), false},
      {"an LF inside a line", with_byte(whole, 3, '\n'), true},
      // The readers end a file at a 0x1A: a result is judged up to it.
      {"a 0x1A inside a code line", with_byte(whole, 3, '\x1A'), false},
      {"a 0x1A inside an answer line", with_byte(whole, whole.find("\r\n") + 3, '\x1A'), false},
      {"a 0x1A after the last line", whole + "\x1A" + "x\r\n", true},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    write_file("resultat.txt", c.result);
    write_file(formats::kPreviousResultName, "older\r\n");
    keep_previous_result(HeldFile("resultat.txt").held(), formats::kPreviousResultName);
    EXPECT_EQ(read_file(formats::kPreviousResultName), c.copied ? c.result : "older\r\n") << c.what;
    // The rule judges the same whatever the pieces it is fed.
    for (std::size_t size : {1, 2, 3, 7, 9, 64}) {
      formats::CompleteResult rule;
      bool going = true;
      for (std::size_t at = 0; going && at < c.result.size(); at += size)
        going = rule.take(std::string_view(c.result).substr(at, size));
      EXPECT_EQ(going && rule.accept(), c.copied) << c.what << ", pieces of " << size;
    }
    EXPECT_EQ(read_file("resultat.txt"), c.result) << c.what;
  }
  std::filesystem::remove("resultat.txt");
  keep_previous_result(HeldFile("resultat.txt").held(), formats::kPreviousResultName);  // an empty one: nothing happens
  EXPECT_EQ(read_file(formats::kPreviousResultName), "older\r\n");
}

// The copy shows the time its result was written, not the time it was copied.
TEST(PreviousResult, KeepsTheTimeOfItsResult) {
  TempDir dir;
  write_file("resultat.txt", complete_result(1, 2));
  const auto written = std::filesystem::file_time_type(std::chrono::seconds(1798126212)) + std::chrono::microseconds(250);
  std::filesystem::last_write_time("resultat.txt", written);
  keep_previous_result(HeldFile("resultat.txt").held(), formats::kPreviousResultName);
  EXPECT_EQ(std::filesystem::last_write_time(formats::kPreviousResultName), std::filesystem::last_write_time("resultat.txt"));
}

// A copy that cannot be made fails the run before the result file is touched.
TEST(PreviousResult, CopyFailureLeavesTheResult) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  const std::string whole = complete_result(1, 2);
  write_file("resultat.txt", whole);
  std::filesystem::create_directory(formats::kPreviousResultName);
  EXPECT_EQ(run_questions(same_answers(3, 0)).failure, shell::kAccessDenied);
  EXPECT_EQ(read_file("resultat.txt"), whole);
  std::filesystem::remove(formats::kPreviousResultName);
#ifndef _WIN32  // a link of another user's; wine makes no symbolic links
  if (::geteuid() == 0) {
    write_file("mine.txt", "mine\r\n");
    std::filesystem::create_symlink("mine.txt", formats::kPreviousResultName);
    ASSERT_EQ(::lchown(formats::kPreviousResultName, 4242, 4242), 0);
    EXPECT_EQ(run_questions(same_answers(3, 0)).failure, shell::kAccessDenied);
    EXPECT_EQ(read_file("resultat.txt"), whole);
    EXPECT_EQ(read_file("mine.txt"), "mine\r\n");
  }
#endif
}

#ifndef _WIN32  // wine makes no symbolic links
// A result file that is a link to the copy's name would lead the run to empty the copy it
// has just made: the run stops with the last complete result kept in the copy.
TEST(PreviousResult, ResultLinkedToTheCopy) {
  TempDir dir;
  write_file("test-psy.txt", small_bank());
  const std::string whole = complete_result(1, 2);
  for (const char* link : {formats::kPreviousResultName, "./resultat-precedent.txt"}) {
    write_file(formats::kPreviousResultName, whole);
    std::filesystem::create_symlink(link, "resultat.txt");
    EXPECT_EQ(run_questions(same_answers(3, 0)).failure, shell::kAccessDenied) << link;
    EXPECT_EQ(read_file(formats::kPreviousResultName), whole) << link;
    std::filesystem::remove("resultat.txt");
  }
}
#endif

// The copy never takes the place of the bank: a bank kept under the copy's name (the bank's
// name a link to it, or a hard link) is left as it is, and so is the result; also in a run
// that makes no copy (its result is not complete), which would otherwise ask the questions
// of the old copy and leave a result made from a result for the next run to keep.
TEST(PreviousResult, CopyNeverReplacesTheBank) {
  TempDir dir;
  const std::string bank = small_bank(), whole = complete_result(1, 2);
  const std::string partial = whole.substr(0, whole.find("code 79"));
  struct Case {
    const char* what;
    void (*make)();
  };
  const Case cases[] = {
#ifndef _WIN32  // wine makes no symbolic links
      {"bank name a link to the copy's name",
       [] { std::filesystem::create_symlink(formats::kPreviousResultName, "test-psy.txt"); }},
#endif
      {"copy's name a hard link of the bank",
       [] { std::filesystem::create_hard_link(formats::kPreviousResultName, "test-psy.txt"); }},
  };
  for (const Case& c : cases) {
    for (const std::string& result : {whole, partial}) {
      SCOPED_TRACE(std::string(c.what) + (result == whole ? ", complete result" : ", partial result"));
      std::filesystem::remove("test-psy.txt");
      write_file(formats::kPreviousResultName, bank);
      c.make();
      write_file("resultat.txt", result);
      QuestionnaireRun run = run_questions(same_answers(3, 0));
      EXPECT_EQ(run.failure, shell::kAccessDenied);
      EXPECT_EQ(run.console.find(".1\r\n"), std::string::npos);  // refused before the first question
      EXPECT_EQ(read_file(formats::kPreviousResultName), bank);
      EXPECT_EQ(read_file("resultat.txt"), result);
    }
  }
}

}  // namespace
}  // namespace questionnaire
