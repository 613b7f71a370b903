// The complete-result rule, step by step over the bytes as they come.
#include "formats/complete_result.h"

#include <cstring>

#include "shell/text/line_rules.h"

namespace formats {

bool CompleteResult::take(std::string_view bytes) {
  if (ended_) return true;
  const char* p = bytes.data();
  const char* end = p + bytes.size();
  // The readers end the file at its first 0x1A: what follows it is not judged.
  if (const void* eof = std::memchr(p, shell::kEndOfFile, bytes.size())) {
    end = static_cast<const char*>(eof);
    ended_ = true;
  }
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

bool CompleteResult::accept() { return line_ == kResultLines + 1 && column_ == 0 && !after_cr_ && answered_; }

const std::string_view* CompleteResult::score_label() const {
  return line_ >= kFirstScoreLine ? &kScoreLabels[static_cast<std::size_t>(line_ - kFirstScoreLine)] : nullptr;
}

bool CompleteResult::answer_line() const { return line_ < kFirstScoreLine && line_ % 2 == 0; }

bool CompleteResult::watching() const { return score_label() || answer_line(); }

bool CompleteResult::end_line() {
  const std::string_view* label = score_label();
  if (label && column_ < label->size()) return false;
  if (answer_line() && column_ < kNoAnswer.size()) answered_ = true;
  ++line_;
  column_ = 0;
  after_cr_ = false;
  return true;
}

}  // namespace formats
