// What the questionnaire keeps of a run: the questions answered (answer lines other than "0/0")
// in the whole CR LF lines it wrote, and whether the file is a complete result.
#pragma once

#include <string_view>

#include "formats/answered_questions.h"
#include "formats/complete_result.h"
#include "shell/text/durable_copy.h"

namespace formats {

// Accepts a result file that holds at least one answered question in its whole lines, counted
// as the questionnaire writes them (AnswerLines::written: CR LF each, a line not yet ended not
// counted, at most kResultLines of them); a file of more lines is no result. Fed the file's
// bytes in pieces, it holds no more than its place. A 0x1A ends the file.
class KeptAnswers : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override;
  bool accept() override;

  // The questions answered in the bytes taken so far.
  int answered() const { return count_.count(); }
  // True once the file taken ended as a complete result (CompleteResult): the copy's to keep.
  bool complete() const { return complete_accepted_; }

 private:
  CompleteResult complete_;
  bool complete_open_ = true;      // the complete-result rule still reads the bytes
  bool complete_accepted_ = false;
  AnsweredQuestions count_{AnswerLines::written};
};

}  // namespace formats
