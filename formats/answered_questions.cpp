// The answer count, byte by byte over the lines up to the scores; the whole-and-answered rule
// feeds the same bytes to it and to the complete-result rule.
#include "formats/answered_questions.h"

#include "formats/result_format.h"
#include "platform/line_rules.h"

namespace formats {

void AnsweredQuestions::take(std::string_view bytes) {
  for (char c : bytes) {
    if (done()) return;
    if (c == shell::kEndOfFile) {
      ended_ = true;
      return;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (c == shell::kLf) continue;
    }
    if (c == shell::kCr) {
      end_line();
      after_cr_ = true;
      continue;
    }
    if (line_ % 2 == 0) no_answer_ = no_answer_ && column_ < kNoAnswer.size() && c == kNoAnswer[column_];
    ++column_;
  }
}

void AnsweredQuestions::end_line() {
  if (line_ % 2 == 0 && !(no_answer_ && column_ == kNoAnswer.size())) ++answered_;
  ++line_;
  column_ = 0;
  no_answer_ = true;
}

int AnsweredQuestions::count() const {
  const bool open_answer = line_ < kFirstScoreLine && line_ % 2 == 0 && column_ > 0;
  return answered_ + (open_answer && !(no_answer_ && column_ == kNoAnswer.size()) ? 1 : 0);
}

bool FullyAnswered::take(std::string_view bytes) {
  if (whole_) whole_ = rule_.take(bytes);
  count_.take(bytes);
  // The count needs the lines up to the scores, even in a file the rule has ruled out.
  return whole_ || !count_.done();
}

bool FullyAnswered::accept() { return whole() && count_.count() == kQuestions; }

}  // namespace formats
