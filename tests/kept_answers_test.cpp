// The questions a run's result file answers, as the keep counts them: answer lines other than
// "0/0" in whole lines, whatever the pieces the bytes come in; complete results told apart.
#include <gtest/gtest.h>

#include <string>

#include "formats/kept_answers.h"

namespace formats {
namespace {

// A result of `answered` questions answered "1/2" then `unanswered` ones "0/0", with the
// score lines when `scores`.
std::string result(int answered, int unanswered, bool scores) {
  std::string text;
  for (int q = 1; q <= answered + unanswered; ++q) {
    const std::string n = std::to_string(q);
    text.append("Q").append(n).append(" #").append(n).append("\r\n").append(q <= answered ? "1/2\r\n" : "0/0\r\n");
  }
  if (scores)
    for (std::string_view label : kScoreLabels) text.append(label).append("   25\r\n");
  return text;
}

TEST(KeptAnswers, CountsWholeAnswerLines) {
  const std::string whole = result(80, 0, true);
  struct Case {
    const char* what;
    std::string bytes;
    bool accepted;
    int answered;
    bool complete;
  };
  const Case cases[] = {
      {"every question answered", whole, true, 80, true},
      {"30 answered, the rest missing", result(30, 50, true), true, 30, true},
      {"none answered", result(0, 80, true), false, 0, false},  // the copy wants an answer too
      {"cut after 29 questions", result(29, 0, false), true, 29, false},
      {"cut after a code line", result(29, 0, false) + "Q30 #30\r\n", true, 29, false},
      {"an answer line without its line end", result(29, 0, false) + "Q30 #30\r\n1/2", true, 29, false},
      {"an answer longer than 0/0", "Q1 #1\r\n0/00\r\n", true, 1, false},
      {"an answer with a CR inside", "Q1 #1\r\n0/0\r\r\n", true, 1, false},
      {"a 0x1A ends the file", result(2, 0, false).append("\x1A").append(result(3, 0, false)), true, 2, false},
      {"a line more than a result", whole + "x\r\n", false, 80, false},
      {"empty", "", false, 0, false},
  };
  for (const Case& c : cases) {
    for (std::size_t size : {1, 2, 5, 64, 100000}) {
      SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(size));
      KeptAnswers check;
      bool going = true;
      for (std::size_t at = 0; going && at < c.bytes.size(); at += size)
        going = check.take(std::string_view(c.bytes).substr(at, size));
      EXPECT_EQ(going && check.accept(), c.accepted);
      if (going) {
        EXPECT_EQ(check.answered(), c.answered);
        EXPECT_EQ(check.complete(), c.complete);
      }
    }
  }
}

}  // namespace
}  // namespace formats
