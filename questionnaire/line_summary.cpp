// One pass over each byte of a line: a table gives each byte's kind, and only the rare kinds
// (tabs, control bytes, LFs, bytes from 0x80 on) leave the main loop.
#include "questionnaire/line_summary.h"

#include <algorithm>
#include <array>

namespace questionnaire {
namespace {

enum : unsigned char {
  kBlank = 1,    // a space or a tab
  kLg = 2,       // "l" or "g", a marker
  kLetter = 4,   // a to i or A to I, a marker's letter
  kSpecial = 8,  // a tab, a control byte, an LF, a byte from 0x80 on
};

constexpr std::array<unsigned char, 256> kinds() {
  std::array<unsigned char, 256> k{};
  for (int c = 0; c < 0x20; ++c) k[c] = kSpecial;
  for (int c = 0x7F; c < 0x100; ++c) k[c] = kSpecial;
  k[' '] = kBlank;
  k['\t'] = kBlank | kSpecial;
  k['l'] = k['g'] = kLg;
  for (int c = 'a'; c <= 'i'; ++c) k[c] |= kLetter;
  for (int c = 'A'; c <= 'I'; ++c) k[c] |= kLetter;
  return k;
}

constexpr std::array<unsigned char, 256> kKinds = kinds();

}  // namespace

void LineSummary::start(int editor_line, bool keep_text) {
  line_ = RunLine{};
  line_.editor_line = editor_line;
  keep_ = keep_text;
  lfs_ = col_base_ = col_from_ = words_ = first_ = 0;
  prev_blank_ = true;
  prev_lg_ = pending_ = marker_ = found_first_ = want_after_ = has_after_ = false;
  first_byte_ = after_byte_ = last_nonblank_ = last_byte_ = 0;
  need_ = 0;
}

void LineSummary::add(std::string_view piece) {
  if (piece.empty()) return;
  if (keep_ && line_.text.size() < kCodeTextKept)
    line_.text.append(piece.substr(0, kCodeTextKept - line_.text.size()));
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const std::uint64_t base = line_.size;
  for (std::size_t i = 0; i < piece.size(); ++i) {
    const unsigned c = p[i];
    const unsigned k = kKinds[c];
    if (k & kSpecial)
      special(c, base + i);
    else
      need_ = 0;  // a byte below 0x80 ends any UTF-8 sequence
    if (want_after_) {
      after_byte_ = static_cast<unsigned char>(c);
      want_after_ = false;
      has_after_ = true;
    }
    const bool blank = k & kBlank;
    words_ += prev_blank_ && !blank;
    prev_blank_ = blank;
    marker_ |= pending_;
    pending_ = prev_lg_ && (k & kLetter);
    prev_lg_ = k & kLg;
    if (!blank) {
      last_nonblank_ = static_cast<unsigned char>(c);
      if (!found_first_) {
        found_first_ = want_after_ = true;
        first_ = base + i;
        first_byte_ = static_cast<unsigned char>(c);
      }
    }
  }
  line_.size += piece.size();
  last_byte_ = p[piece.size() - 1];
}

// Tabs, control bytes, LFs and bytes from 0x80 on.
void LineSummary::special(unsigned c, std::uint64_t at) {
  if (c >= 0x80) {
    utf8_byte(c);
    return;
  }
  need_ = 0;
  if (c == '\n') {
    // A run line holds only lone LFs: the LF of a CR LF is taken with the line end.
    if (bank_.lone_lf++ == 0) bank_.lone_lf_line = line_.editor_line + static_cast<int>(lfs_);
    ++lfs_;
    return;
  }
  if (c == '\t') {
    col_base_ = ((col_base_ + (at - col_from_)) / 8 + 1) * 8;
    col_from_ = at + 1;
  }
  if (!line_.has_control) {
    line_.has_control = true;
    line_.control = static_cast<char>(c);
    line_.control_line = line_.editor_line + static_cast<int>(lfs_);
  }
}

// A byte from 0x80 on: a continuation of the sequence under way, or a lead byte.
void LineSummary::utf8_byte(unsigned c) {
  if (need_ > 0) {
    if (c >= lo_ && c <= hi_) {
      sequence_.push_back(static_cast<char>(c));
      lo_ = 0x80, hi_ = 0xBF;
      if (--need_ == 0 && bank_.utf8++ == 0) {
        bank_.utf8_first = sequence_;
        bank_.utf8_line = line_.editor_line + static_cast<int>(lfs_);
      }
      return;
    }
    need_ = 0;  // not a continuation: the byte may start a sequence of its own
  }
  auto begin = [&](int need, unsigned lo, unsigned hi) {
    need_ = need, lo_ = lo, hi_ = hi;
    sequence_.assign(1, static_cast<char>(c));
  };
  if (c >= 0xC2 && c <= 0xDF)
    begin(1, 0x80, 0xBF);
  else if (c >= 0xE0 && c <= 0xEF)
    begin(2, c == 0xE0 ? 0xA0 : 0x80, c == 0xED ? 0x9F : 0xBF);
  else if (c >= 0xF0 && c <= 0xF4)
    begin(3, c == 0xF0 ? 0x90 : 0x80, c == 0xF4 ? 0x8F : 0xBF);
}

RunLine LineSummary::finish() {
  need_ = 0;
  line_.columns = col_base_ + (line_.size - col_from_);
  LineShape& s = line_.shape;
  s.empty = !found_first_;
  s.marker = marker_;
  s.numbered = found_first_ && first_byte_ >= '1' && first_byte_ <= '3' &&
               (!has_after_ || after_byte_ < '0' || after_byte_ > '9');
  s.sentence = words_ >= 4;
  s.long_line = line_.size >= 20;
  s.question = found_first_ && last_nonblank_ == '?';
  s.indented = found_first_ && first_ > 0;
  return std::move(line_);
}

}  // namespace questionnaire
