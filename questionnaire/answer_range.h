// Answers outside the values the scores count (1 to 3, and kinds 0 to 2): recorded as given,
// and told in one warning line at the end of a questionnaire.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace questionnaire {

// The positions in the order asked (1 to 80) of the answers and kinds given out of range.
struct OutOfRange {
  std::vector<int> answers, kinds;
  // Notes the answers typed at `position`; one missing because the input had ended is not noted.
  void note_answer(int position, std::int32_t c) {
    if (c < 1 || c > 3) answers.push_back(position);
  }
  void note_kind(int position, std::int32_t f) {
    if (f < 0 || f > 2) kinds.push_back(position);
  }
};

// The warning line (code page 850) naming how many and at which positions; empty when none.
std::string out_of_range_text(const OutOfRange& found);

}  // namespace questionnaire
