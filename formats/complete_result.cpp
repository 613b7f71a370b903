// The complete-result rule, step by step over the bytes as they come.
#include "formats/complete_result.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/line_rules.h"

namespace formats {
namespace {

// The first CR in [p, end), or end: eight bytes a step, as the lines are short.
const char* first_cr(const char* p, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
  for (; end - p >= 8; p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(shell::kCr));
    // The lowest byte flagged is the first zero one, so the first CR.
    if (const std::uint64_t zero = (x - kOnes) & ~x & kTops) return p + std::countr_zero(zero) / 8;
  }
  while (p < end && *p != shell::kCr) ++p;
  return p;
}

}  // namespace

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
    if (answered_ && line_ < kFirstScoreLine) {
      p = skip_to_scores(p, end);
      if (!p) return false;
      continue;
    }
    // The line's bytes up to its CR or the end: a code line's matter only by their number, a
    // score or answer line's are judged.
    const char* cr = first_cr(p, end);
    if (watching() && !judge(std::string_view(p, static_cast<std::size_t>(cr - p)))) return false;
    column_ += static_cast<std::size_t>(cr - p);
    p = cr;
    if (p < end) {
      ++p;
      after_cr_ = true;
    }
  }
  return true;
}

// The next bytes of a score or answer line, from column_ on: a score line's must follow its
// label, and an answer line's other than "0/0" make an answer.
bool CompleteResult::judge(std::string_view bytes) {
  if (const std::string_view* label = score_label()) {
    if (column_ >= label->size()) return true;
    const std::size_t n = std::min(bytes.size(), label->size() - column_);
    return bytes.substr(0, n) == label->substr(column_, n);
  }
  if (!bytes.empty() &&
      (column_ + bytes.size() > kNoAnswer.size() || bytes != kNoAnswer.substr(column_, bytes.size())))
    answered_ = true;
  return true;
}

// Once an answer is seen, the lines before the scores matter only by their ends, each a CR and
// its LF: they are passed in one loop up to the first score line or the end of `end`. Returns
// where it stopped, or null when a CR lacks its LF.
const char* CompleteResult::skip_to_scores(const char* p, const char* end) {
  int line = line_;
  for (;;) {
    const char* cr = first_cr(p, end);
    if (cr == end) {
      column_ += static_cast<std::size_t>(end - p);
      p = end;
      break;
    }
    if (cr + 1 == end) {
      column_ += static_cast<std::size_t>(cr - p);
      after_cr_ = true;  // its LF starts the next piece
      p = end;
      break;
    }
    if (cr[1] != shell::kLf) return nullptr;
    column_ = 0;
    p = cr + 2;
    if (++line == kFirstScoreLine || p == end) break;
  }
  line_ = line;
  return p;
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
