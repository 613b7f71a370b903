// How many questions a result answers, counted once for every caller (the advisor's table,
// export and warning, the questionnaire's keep), and the rule of a result that is whole with
// every question answered.
#pragma once

#include <string_view>

#include "formats/complete_result.h"
#include "shell/text/durable_copy.h"

namespace formats {

// Where the lines of a counted file end: the one thing the callers of the count differ in.
enum class AnswerLines {
  // As the readers end them: at CR, an LF right after a CR belonging to it; the file's end
  // ends its last line, which counts though it has no line end.
  read,
  // As the questionnaire writes them: at CR LF alone, a CR without its LF being a byte of its
  // line; a line not yet ended by CR LF is not counted.
  written,
};

// Counts the answer lines (even lines before the scores) other than "0/0", which is what the
// questionnaire records for a question left without an answer (a typed "0/0" reads the same),
// in lines ended by the rule given. A 0x1A ends the file. It reads the result's kResultLines
// lines and notes a byte after them. Fed the file's bytes in pieces, it holds no more than its
// place.
class AnsweredQuestions {
 public:
  explicit AnsweredQuestions(AnswerLines lines = AnswerLines::read) : lines_(lines) {}
  // The next bytes of the file.
  void take(std::string_view bytes);
  // The questions answered so far: 0 to kQuestions.
  int count() const;
  // True once the bytes taken reach the scores or the file's end: no more can count.
  bool done() const { return ended_ || line_ >= kFirstScoreLine; }
  // True once a byte stood after the result's last line, before any 0x1A: no result.
  bool past_result() const { return past_; }

 private:
  bool answer_line() const { return line_ < kFirstScoreLine && line_ % 2 == 0; }
  bool no_answer() const { return no_answer_ && column_ == kNoAnswer.size(); }
  void add(char c);
  void end_line();

  AnswerLines lines_;
  int line_ = 1;              // the line being read
  int answered_ = 0;          // answer lines ended so far that are not "0/0"
  std::size_t column_ = 0;    // bytes of the line read so far
  bool no_answer_ = true;     // the line's bytes so far begin "0/0"
  bool after_cr_ = false;     // the last byte was a CR: an LF now belongs to its line end
  bool ended_ = false;        // a 0x1A was met
  bool past_ = false;         // a byte stood after line kResultLines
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
