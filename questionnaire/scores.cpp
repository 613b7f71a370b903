// Scores: three percentages of answers 1, 2, 3 over 80 questions, and the weight total
// in per mille of its maximum 240.
#include "questionnaire/scores.h"

#include "shell/text/statements.h"

namespace questionnaire {

int kind_weight(int kind) { return kind >= 0 && kind <= 2 ? kind + 1 : 0; }

void write_score_lines(shell::TextFile& out, const Tally& t) {
  using shell::Fixed;
  shell::writeln(out, "soumission intellectuelle :", Fixed{t.ones * 10 / 8.0, 5});
  shell::writeln(out, "intelligence correcte :", Fixed{t.twos * 10 / 8.0, 5});
  shell::writeln(out, "vraie justice esp\x82r\x82" "e :", Fixed{t.threes * 10 / 8.0, 5});
  shell::writeln(out, "vraie intelligence (pourmille du maximum) :", Fixed{t.weight * 100 / 24.0, 5});
}

}  // namespace questionnaire
