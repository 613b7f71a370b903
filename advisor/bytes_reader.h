// A result file's bytes held in memory, read as a named file's text channel reads them: the
// same character, line and integer reads, so that a scan over them counts what the dialog's does.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/line_rules.h"
#include "shell/text/numbers.h"

namespace advisor {

class BytesReader {
 public:
  // The reader of `bytes` from their start; a 0x1A ends them, as it ends a channel's input.
  explicit BytesReader(std::string_view bytes) : p_(bytes.data()), end_(p_ + bytes.size()) {
    if (const void* eof = std::memchr(p_, shell::kEndOfFile, bytes.size())) end_ = static_cast<const char*>(eof);
  }

  // The next byte, or kEndOfFile at the end.
  char read_char() { return p_ < end_ ? *p_++ : shell::kEndOfFile; }

  // Consumes bytes up to and including the next `a` or `b` and returns it; kEndOfFile at the
  // end. Eight bytes a step, as most bytes of a result are neither.
  char read_to_either(char a, char b) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = 0x8080808080808080;
    const std::uint64_t ma = kOnes * static_cast<unsigned char>(a), mb = kOnes * static_cast<unsigned char>(b);
    for (; end_ - p_ >= 8; p_ += 8) {
      std::uint64_t word;
      std::memcpy(&word, p_, sizeof word);
      const std::uint64_t xa = word ^ ma, xb = word ^ mb;
      // The lowest byte flagged is the first that is `a` or `b`.
      if (const std::uint64_t hit = ((xa - kOnes) & ~xa & kTops) | ((xb - kOnes) & ~xb & kTops)) {
        p_ += std::countr_zero(hit) / 8;
        return *p_++;
      }
    }
    for (; p_ < end_; ++p_)
      if (*p_ == a || *p_ == b) return *p_++;
    return shell::kEndOfFile;
  }

  // Consumes up to and including the next CR, and an LF right after it; stops at the end.
  void skip_line() {
    if (p_ >= end_) return;
    const void* cr = std::memchr(p_, shell::kCr, static_cast<std::size_t>(end_ - p_));
    if (!cr) {
      p_ = end_;
      return;
    }
    p_ = static_cast<const char*>(cr) + 1;
    if (p_ < end_ && *p_ == shell::kLf) ++p_;
  }

  // Consumes n lines.
  void skip_lines(std::size_t n) {
    for (; n > 0 && p_ < end_; --n) skip_line();
  }

  // Skips bytes up to 0x20, reads a token of at most 32 bytes and converts it (0 at the end);
  // a token that is no number gives 0 and marks the reader bad().
  std::int32_t read_int() {
    auto value = read_number();
    if (!value) bad_ = true;
    return value.value_or(0);
  }

  // The same read: nothing for a token that is no number, the reader left as it was.
  std::optional<std::int32_t> read_number() {
    while (p_ < end_ && static_cast<unsigned char>(*p_) <= 0x20) ++p_;
    const char* token = p_;
    while (p_ < end_ && p_ - token < static_cast<std::ptrdiff_t>(shell::kMaxIntToken) &&
           static_cast<unsigned char>(*p_) > 0x20)
      ++p_;
    if (p_ == token) return 0;
    return shell::parse_int_token(std::string_view(token, static_cast<std::size_t>(p_ - token)));
  }

  // The bytes not yet consumed.
  std::string_view rest() const { return {p_, static_cast<std::size_t>(end_ - p_)}; }

  // True once a read_int() met a token that is no number.
  bool bad() const { return bad_; }

 private:
  const char* p_;
  const char* end_;
  bool bad_ = false;
};

}  // namespace advisor
