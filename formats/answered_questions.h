// How many questions a result answers, and the rule of a result that is whole with every
// question answered, for the advisor's table, export and warning.
#pragma once

#include <string_view>

#include "formats/complete_result.h"
#include "shell/text/durable_copy.h"

namespace formats {

// Counts the answer lines (even lines before the scores) other than "0/0", which is what the
// questionnaire records for a question left without an answer (a typed "0/0" reads the same).
// Lines end at CR as the readers end them, an LF right after a CR belonging to it, and a 0x1A
// ends the file. Fed the file's bytes in pieces, it holds no more than its place.
class AnsweredQuestions {
 public:
  // The next bytes of the file.
  void take(std::string_view bytes);
  // The questions answered so far: 0 to kQuestions, a last line with no line end counted.
  int count() const;
  // True once the bytes taken reach the scores or the file's end: no more can count.
  bool done() const { return ended_ || line_ >= kFirstScoreLine; }

 private:
  void end_line();

  int line_ = 1;              // the line being read
  int answered_ = 0;          // answer lines ended so far that are not "0/0"
  std::size_t column_ = 0;    // bytes of the line read so far
  bool no_answer_ = true;     // the line's bytes so far begin "0/0"
  bool after_cr_ = false;     // the last byte was a CR: an LF now belongs to its line end
  bool ended_ = false;        // a 0x1A was met
};

// Accepts a complete result (CompleteResult) whose kQuestions questions are all answered.
class FullyAnswered : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override;
  bool accept() override;
  // The questions answered in what was taken.
  int answered() const { return count_.count(); }
  // Whether the bytes taken are a complete result by CompleteResult's rule alone.
  bool whole() { return whole_ && rule_.accept(); }

 private:
  CompleteResult rule_;
  AnsweredQuestions count_;
  bool whole_ = true;  // the rule has not ruled the file out
};

}  // namespace formats
