// The rule of a complete result, as both programs judge it: 164 lines ending CR LF, the
// last four starting with the score labels, and at least one answer other than "0/0".
#pragma once

#include <cstddef>
#include <string_view>

#include "formats/result_format.h"
#include "shell/text/durable_copy.h"

namespace formats {

// Accepts a complete result that holds at least one answer: kResultLines lines, each ending
// CR LF, the last four starting with the score labels, and an answer line (even lines before
// the scores) other than "0/0". The file is judged as the readers see it: a 0x1A ends it.
// Fed the file's bytes in pieces, it holds no more than its place.
class CompleteResult : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override;
  bool accept() override;

 private:
  const std::string_view* score_label() const;
  bool answer_line() const;
  bool watching() const;
  const char* skip_to_scores(const char* p, const char* end);
  bool judge(std::string_view bytes);
  // The line end of the current line: false when the line rules a complete result out.
  bool end_line();

  int line_ = 1;            // the line being read
  std::size_t column_ = 0;  // bytes of it read so far
  bool after_cr_ = false;   // the last byte was the CR of a line end
  bool answered_ = false;   // an answer line other than "0/0" was seen
  bool ended_ = false;      // a 0x1A was met: the file ends there for its readers
};

}  // namespace formats
