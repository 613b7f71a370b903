// Counting the questions a result file answers, over its bytes as they come.
#include "formats/answered_questions.h"

#include "shell/text/line_rules.h"

namespace formats {

bool AnsweredQuestions::take(std::string_view bytes) {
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

void AnsweredQuestions::end_line() {
  if (line_ < kFirstScoreLine && line_ % 2 == 0 && answer_ != kNoAnswer) ++answered_;
  answer_.clear();
  ++line_;
}

bool AnsweredQuestions::accept() {
  complete_accepted_ = complete_open_ && complete_.accept();
  return answered_ > 0;
}

}  // namespace formats
