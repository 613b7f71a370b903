// The one answer count under both line rules, on the bytes where the rules part: a CR alone,
// a last line with no CR LF, "0/0" and what only begins like it.
#include <gtest/gtest.h>

#include <string>

#include "formats/answered_questions.h"

namespace formats {
namespace {

// The count of `bytes` fed in pieces of `size` under `lines`.
int counted(const std::string& bytes, AnswerLines lines, std::size_t size) {
  AnsweredQuestions count(lines);
  for (std::size_t at = 0; at < bytes.size(); at += size) count.take(std::string_view(bytes).substr(at, size));
  return count.count();
}

TEST(AnsweredQuestions, EachLineRuleCountsItsOwnLines) {
  struct Case {
    const char* what;
    std::string bytes;
    int read;     // the readers' lines
    int written;  // the questionnaire's whole CR LF lines
  };
  const Case cases[] = {
      {"an answer ended by CR LF", "Q1 #1\r\n3/0\r\n", 1, 1},
      {"no answer ended by CR LF", "Q1 #1\r\n0/0\r\n", 0, 0},
      {"an answer with no line end", "Q1 #1\r\n3/0", 1, 0},
      {"no answer with no line end", "Q1 #1\r\n0/0", 0, 0},
      {"the start of 0/0 with no line end", "Q1 #1\r\n0/", 1, 0},
      {"an answer ended by a CR alone", "Q1 #1\r\n3/0\r", 1, 0},
      {"0/0 and a CR inside its line", "Q1 #1\r\n0/0\r\r\n", 0, 1},
      {"0/0 ended by a CR alone, then a code line", "Q1 #1\r\n0/0\rQ2 #2\r\n", 0, 1},
      {"a CR alone ending a code line", "Q1 #1\r3/0\r\n0/0\r\n", 1, 0},
      {"an LF alone ends no line", "Q1 #1\n3/0\r\n0/0\r\n", 0, 0},
      {"an answer cut by a 0x1A", "Q1 #1\r\n3/0\x1A\r\n", 1, 0},
  };
  for (const Case& c : cases) {
    for (std::size_t size : {1, 2, 100}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(size));
      EXPECT_EQ(counted(c.bytes, AnswerLines::read, size), c.read);
      EXPECT_EQ(counted(c.bytes, AnswerLines::written, size), c.written);
    }
  }
}

}  // namespace
}  // namespace formats
