// What the questionnaire keeps of a run: the questions answered (answer lines other than "0/0")
// in the whole CR LF lines it wrote, and whether the file is a complete result.
#pragma once

#include <string>
#include <string_view>

#include "formats/complete_result.h"
#include "formats/result_format.h"
#include "shell/text/durable_copy.h"

namespace formats {

// The keep's count, over the lines as the questionnaire writes them (CR LF each, a line not yet
// ended is not counted); the advisor counts as its readers end lines (answered_questions.h).

// Accepts a result file that holds at least one answered question in its whole lines (each
// ended by CR LF, at most kResultLines of them); a file of more lines is no result. An answer
// line counts when it differs from "0/0", the line of a question with no answer. Fed the
// file's bytes in pieces, it holds no more than one answer line. A 0x1A ends the file.
class KeptAnswers : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override;
  bool accept() override;

  // The questions answered in the bytes taken so far.
  int answered() const { return answered_; }
  // True once the file taken ended as a complete result (CompleteResult): the copy's to keep.
  bool complete() const { return complete_accepted_; }

 private:
  void end_line();

  CompleteResult complete_;
  bool complete_open_ = true;      // the complete-result rule still reads the bytes
  bool complete_accepted_ = false;
  int line_ = 1;                   // the line being read
  std::string answer_;             // the bytes of an answer line so far (a few kept)
  bool after_cr_ = false;
  bool ended_ = false;
  int answered_ = 0;
};

}  // namespace formats
