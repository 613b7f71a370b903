// The scores of a run: the four score lines written from a tally, and the weight each kind
// of answer has in the true-intelligence score.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "questionnaire/scores.h"
#include "tests/support/channels.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::ConsoleTo;
using testing_support::crlf_lines;
using testing_support::TempDir;

TEST(ScoreLines, Cases) {
  TempDir dir;
  struct Case {
    Tally tally;
    std::vector<std::string> want;
  };
  const Case cases[] = {
      {{80, 0, 0, 240},
       {"soumission intellectuelle :  100", "intelligence correcte :    0", "vraie justice esp\x82r\x82" "e :    0",
        "vraie intelligence (pourmille du maximum) : 1000"}},
      {{2, 6, 0, 3},
       {"soumission intellectuelle :    3", "intelligence correcte :    8", "vraie justice esp\x82r\x82" "e :    0",
        "vraie intelligence (pourmille du maximum) :   13"}},
      {{0, 0, 10, 1},
       {"soumission intellectuelle :    0", "intelligence correcte :    0", "vraie justice esp\x82r\x82" "e :   13",
        "vraie intelligence (pourmille du maximum) :    4"}},
  };
  for (const Case& c : cases) {
    ConsoleTo out;
    write_score_lines(out.channel(), c.tally);
    EXPECT_EQ(crlf_lines(out.text()), c.want);
  }
}

// The weight of an answer's kind in the true-intelligence score; kinds outside 0 to 2 weigh 0.
TEST(KindWeight, Cases) {
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {-1, 0}};
  for (auto [kind, want] : cases) EXPECT_EQ(kind_weight(kind), want) << "kind " << kind;
}

}  // namespace
}  // namespace questionnaire
