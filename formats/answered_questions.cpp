// The answer count, byte by byte over a result's lines, by either line rule; the
// whole-and-answered rule feeds the same bytes to it and to the complete-result rule.
#include "formats/answered_questions.h"

#include "formats/result_format.h"
#include "platform/line_rules.h"

namespace formats {

void AnsweredQuestions::take(std::string_view bytes) {
  const bool read = lines_ == AnswerLines::read;
  for (char c : bytes) {
    if (ended_ || past_) return;
    if (c == shell::kEndOfFile) {
      ended_ = true;
      return;
    }
    if (after_cr_) {
      after_cr_ = false;
      if (c == shell::kLf) {
        if (!read) end_line();  // read, the line ended at its CR
        continue;
      }
      if (!read) add(shell::kCr);
    }
    if (line_ > kResultLines) {
      past_ = true;
      return;
    }
    if (c == shell::kCr) {
      after_cr_ = true;
      if (read) end_line();
      continue;
    }
    add(c);
  }
}

void AnsweredQuestions::add(char c) {
  if (!answer_line()) return;
  no_answer_ = no_answer_ && column_ < kNoAnswer.size() && c == kNoAnswer[column_];
  ++column_;
}

void AnsweredQuestions::end_line() {
  if (answer_line() && !no_answer()) ++answered_;
  ++line_;
  column_ = 0;
  no_answer_ = true;
}

int AnsweredQuestions::count() const {
  const bool open_answer = lines_ == AnswerLines::read && answer_line() && column_ > 0 && !no_answer();
  return answered_ + (open_answer ? 1 : 0);
}

bool FullyAnswered::take(std::string_view bytes) {
  if (whole_) whole_ = rule_.take(bytes);
  count_.take(bytes);
  // The count needs the lines up to the scores, even in a file the rule has ruled out.
  return whole_ || !count_.done();
}

bool FullyAnswered::accept() { return whole() && count_.count() == kQuestions; }

}  // namespace formats
