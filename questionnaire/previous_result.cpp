// The shape check of a complete result, fed the result's bytes in pieces by the text
// layer's durable copy (bounded memory, whatever the file holds).
#include "questionnaire/previous_result.h"

#include <cstring>

#include "questionnaire/result_format.h"
#include "shell/text/durable_copy.h"
#include "shell/text/io_failure.h"
#include "shell/text/line_rules.h"

namespace questionnaire {

namespace {

// The answer line of a question with no answer (both recorded as 0).
constexpr std::string_view kNoAnswer = "0/0";

// Accepts a complete result that holds at least one answer: kResultLines lines, each ending CR LF,
// the last four starting with the score labels, and an answer line (even lines before the
// scores) other than "0/0".
class CompleteResult : public shell::CopyCheck {
 public:
  bool take(std::string_view bytes) override {
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
      if (line_ > kResultLines) return false;
      if (after_cr_) {
        if (*p++ != shell::kLf) return false;
        if (!end_line()) return false;
        continue;
      }
      if (!watching()) {
        // A code line: only its end matters, found in one search.
        const void* cr = std::memchr(p, shell::kCr, static_cast<std::size_t>(end - p));
        if (!cr) {
          column_ += static_cast<std::size_t>(end - p);
          return true;
        }
        column_ += static_cast<std::size_t>(static_cast<const char*>(cr) - p);
        p = static_cast<const char*>(cr) + 1;
        after_cr_ = true;
        continue;
      }
      char c = *p++;
      if (c == shell::kCr) {
        after_cr_ = true;
        continue;
      }
      const std::string_view* label = score_label();
      if (label && column_ < label->size() && c != (*label)[column_]) return false;
      if (answer_line() && (column_ >= kNoAnswer.size() || c != kNoAnswer[column_])) answered_ = true;
      ++column_;
    }
    return true;
  }

  bool accept() override { return line_ == kResultLines + 1 && column_ == 0 && !after_cr_ && answered_; }

 private:
  const std::string_view* score_label() const {
    return line_ >= kFirstScoreLine ? &kScoreLabels[static_cast<std::size_t>(line_ - kFirstScoreLine)] : nullptr;
  }
  bool answer_line() const { return line_ < kFirstScoreLine && line_ % 2 == 0; }
  bool watching() const { return score_label() || answer_line(); }

  // The line end of the current line: false when the line rules a complete result out.
  bool end_line() {
    const std::string_view* label = score_label();
    if (label && column_ < label->size()) return false;
    if (answer_line() && column_ < kNoAnswer.size()) answered_ = true;
    ++line_;
    column_ = 0;
    after_cr_ = false;
    return true;
  }

  int line_ = 1;            // the line being read
  std::size_t column_ = 0;  // bytes of it read so far
  bool after_cr_ = false;   // the last byte was the CR of a line end
  bool answered_ = false;   // an answer line other than "0/0" was seen
};

}  // namespace

shell::FileId keep_previous_result(const char* result, const char* copy, const shell::FileId& bank) {
  CompleteResult check;
  shell::FileId made;
  shell::replace_from(result, copy, check, bank, made);
  shell::io_check();
  return made;
}

}  // namespace questionnaire
