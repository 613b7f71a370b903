// Scores: three percentages of answers 1, 2, 3 over 80 questions, and the weight total
// in per mille of its maximum 240.
#include "questionnaire/scores.h"

#include "shell/text/statements.h"

namespace questionnaire {
namespace {

// Scores 1 to 3 are percentages of the questions; score 4 is the weight total in per mille of
// its maximum, every answer kind weighing its most.
constexpr double kPercent = 100, kPerMille = 1000;
constexpr int kMostWeight = 3;
constexpr double kMaxWeight = formats::kQuestions * kMostWeight;

}  // namespace

int kind_weight(int kind) { return kind >= 0 && kind < kMostWeight ? kind + 1 : 0; }

void write_score_lines(shell::TextFile& out, const Tally& t) {
  using shell::Fixed;
  // Each product is an integer and its division rounds once, as (ones * 10) / 8 and
  // (weight * 100) / 24 do.
  auto percent = [](int n) { return Fixed{n * kPercent / formats::kQuestions, formats::kScoreWidth}; };
  shell::write_line(out, formats::kScoreLabels[0], percent(t.ones));
  shell::write_line(out, formats::kScoreLabels[1], percent(t.twos));
  shell::write_line(out, formats::kScoreLabels[2], percent(t.threes));
  shell::write_line(out, formats::kScoreLabels[3], Fixed{t.weight * kPerMille / kMaxWeight, formats::kScoreWidth});
}

}  // namespace questionnaire
