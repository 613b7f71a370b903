// Counting the questions a run's result file answers in its whole lines, over its bytes as
// they come, beside the complete-result rule.
#include "formats/kept_answers.h"

#include "platform/line_rules.h"

namespace formats {

bool KeptAnswers::take(std::string_view bytes) {
  if (complete_open_) complete_open_ = complete_.take(bytes);
  if (ended_) return true;
  for (char c : bytes) {
    if (c == shell::kEndOfFile) {
      ended_ = true;
      return true;
    }
    if (line_ > kResultLines) return false;
    if (after_cr_) {
      after_cr_ = false;
      if (c == shell::kLf) {
        end_line();
        continue;
      }
      if (line_ % 2 == 0 && answer_.size() <= kNoAnswer.size()) answer_ += shell::kCr;
    }
    if (c == shell::kCr) {
      after_cr_ = true;
    } else if (line_ < kFirstScoreLine && line_ % 2 == 0 && answer_.size() <= kNoAnswer.size()) {
      answer_ += c;  // more than "0/0" holds is an answer whatever follows
    }
  }
  return true;
}

void KeptAnswers::end_line() {
  if (line_ < kFirstScoreLine && line_ % 2 == 0 && answer_ != kNoAnswer) ++answered_;
  answer_.clear();
  ++line_;
}

bool KeptAnswers::accept() {
  complete_accepted_ = complete_open_ && complete_.accept();
  return answered_ > 0;
}

}  // namespace formats
