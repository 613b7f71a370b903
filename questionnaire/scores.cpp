// Scores: three percentages of answers 1, 2, 3 over 80 questions, and the weight total
// in per mille of its maximum 240.
#include "questionnaire/scores.h"

#include "shell/text/statements.h"

namespace questionnaire {

int kind_weight(int kind) { return kind >= 0 && kind <= 2 ? kind + 1 : 0; }

void write_score_lines(shell::TextFile& out, const Tally& t) {
  using shell::Fixed;
  shell::write_line(out, formats::kScoreLabels[0], Fixed{t.ones * 10 / 8.0, 5});
  shell::write_line(out, formats::kScoreLabels[1], Fixed{t.twos * 10 / 8.0, 5});
  shell::write_line(out, formats::kScoreLabels[2], Fixed{t.threes * 10 / 8.0, 5});
  shell::write_line(out, formats::kScoreLabels[3], Fixed{t.weight * 100 / 24.0, 5});
}

}  // namespace questionnaire
