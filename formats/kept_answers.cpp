// The questions a run's result file answers in its whole lines, over its bytes as they come,
// beside the complete-result rule.
#include "formats/kept_answers.h"

namespace formats {

bool KeptAnswers::take(std::string_view bytes) {
  if (complete_open_) complete_open_ = complete_.take(bytes);
  count_.take(bytes);
  return !count_.past_result();
}

bool KeptAnswers::accept() {
  complete_accepted_ = complete_open_ && complete_.accept();
  return count_.count() > 0;
}

}  // namespace formats
