// The four score lines that end the result file and the questionnaire's console output.
#pragma once

#include "formats/result_format.h"
#include "shell/text/text_file.h"

namespace questionnaire {

// What the 80 turns counted: answers 1, 2 and 3, and the weight total of the answer kinds.
struct Tally {
  int ones = 0, twos = 0, threes = 0, weight = 0;
};

// The weight of an answer kind: 0 weighs 1, 1 weighs 2, 2 weighs 3, anything else nothing.
int kind_weight(int kind);

// Writes the four labelled score lines (fixed width 5, no decimals), one statement each.
void write_score_lines(shell::TextFile& out, const Tally& t);

}  // namespace questionnaire
