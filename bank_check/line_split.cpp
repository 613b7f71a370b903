// Splits a bank's bytes into run lines as the channel's line rules do (a CR ends a line and
// takes an LF right after it, a 0x1A ends the input), and sums up each line: one that ends
// within kMaskedLine bytes of its start and holds no other special byte, from its blocks'
// masks; any other by a line summary fed the line's bytes.
#include "bank_check/line_split.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/line_rules.h"
#include "shell/text/line_scan.h"

namespace bank_check {
namespace {

// The longest line taken from masks; a longer one is summed up in the summary's vector steps.
constexpr std::size_t kMaskedLine = 256;
// A byte of no kind, which fills a piece's last block.
constexpr unsigned char kNoKind = 'x';
// The blocks whose masks are made at once beyond the one a line needs.
constexpr std::size_t kBlocksAhead = 4;
// The same for packed_lines(), whose lines are taken in fewer steps: a long line's summary
// passes over at most this many blocks made for nothing.
constexpr std::size_t kPackedBlocksAhead = 16;
// The number of words that makes a sentence.
constexpr int kSentenceWords = 4;
constexpr std::uint64_t kAll = ~std::uint64_t{0};
constexpr unsigned char kEndOfInput = static_cast<unsigned char>(shell::kEndOfFile);

// The bits of a line's features in a Shape (LineShape's order).
constexpr Shape kMarkerBit = 1u << 0, kNumberedBit = 1u << 1, kSentenceBit = 1u << 2, kLongBit = 1u << 3,
                kQuestionBit = 1u << 4, kEmptyBit = 1u << 5, kIndentedBit = 1u << 6;

// The processor takes packed_lines()'s bit steps.
bool can_take_packed() {
#if defined(__x86_64__)
  static const bool can = shell::scan::can_run(shell::scan::Method::avx2) && __builtin_cpu_supports("popcnt") &&
                          __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
  return can;
#else
  return false;
#endif
}

const char* chars(const unsigned char* p) { return reinterpret_cast<const char*>(p); }

// The bits below bit n.
constexpr std::uint64_t below(std::size_t n) { return n >= kMaskBytes ? kAll : (std::uint64_t{1} << n) - 1; }

// The bits of a window `o` bits into `here`, the rest from `after`.
constexpr std::uint64_t from(unsigned o, std::uint64_t here, std::uint64_t after) {
  return (here >> o) | ((after << 1) << (63 - o));
}


// The shape of the plain line of n bytes (under 64) at p, from its masks' windows.
#if defined(__x86_64__)
__attribute__((target("popcnt,bmi,bmi2"), always_inline))
#endif
inline Shape window_shape(const unsigned char* p, std::size_t n, std::uint64_t blank, std::uint64_t marked) {
  const std::uint64_t valid = (std::uint64_t{1} << n) - 1;
  blank &= valid;
  const std::uint64_t solid = ~blank & valid;
  // Word starts, the fourth of which makes a sentence; a letter after an "l" or "g" with one
  // more byte after it in the line.
  Shape shape = ((marked & (valid >> 1)) != 0 ? kMarkerBit : 0) |
                (std::popcount(solid & ((blank << 1) | 1)) >= kSentenceWords ? kSentenceBit : 0) |
                (n >= kLongLine ? kLongBit : 0);
  if (solid == 0) return shape | kEmptyBit;
  const unsigned first = static_cast<unsigned>(std::countr_zero(solid));
  const unsigned last = kMaskBytes - 1 - static_cast<unsigned>(std::countl_zero(solid));
  // The byte after the first one is in the line or its CR, which is no digit.
  const bool numbered = static_cast<unsigned>(p[first] - '1') < 3 && static_cast<unsigned>(p[first + 1] - '0') > 9;
  return shape | (numbered ? kNumberedBit : 0) | (p[last] == '?' ? kQuestionBit : 0) | (first > 0 ? kIndentedBit : 0);
}

// The same for a line of 64 to 127 bytes, whose masks are two words from block m[0]'s bit o.
#if defined(__x86_64__)
__attribute__((target("popcnt,bmi,bmi2"), noinline))
#endif
Shape two_window_shape(const unsigned char* p, std::size_t n, unsigned o, const LineMasks* m) {
  const std::uint64_t valid_high = below(n - kMaskBytes);
  const std::uint64_t blank = from(o, m[0].blank, m[1].blank), solid = ~blank;
  const std::uint64_t blank_high = from(o, m[1].blank, m[2].blank) & valid_high, solid_high = ~blank_high & valid_high;
  // A letter at the low word's last bit has a byte after it in the line when the line goes on.
  const std::uint64_t marked = (from(o, m[0].marked, m[1].marked) & (valid_high != 0 ? kAll : kAll >> 1)) |
                               (from(o, m[1].marked, m[2].marked) & (valid_high >> 1));
  const int starts = std::popcount(solid & ((blank << 1) | 1)) + std::popcount(solid_high & ((blank_high << 1) | (blank >> 63)));
  Shape shape = (marked != 0 ? kMarkerBit : 0) | (starts >= kSentenceWords ? kSentenceBit : 0) | kLongBit;
  if ((solid | solid_high) == 0) return shape | kEmptyBit;
  const std::size_t first = solid != 0 ? static_cast<std::size_t>(std::countr_zero(solid))
                                       : kMaskBytes + static_cast<std::size_t>(std::countr_zero(solid_high));
  const std::size_t last = solid_high != 0 ? 2 * kMaskBytes - 1 - static_cast<std::size_t>(std::countl_zero(solid_high))
                                           : kMaskBytes - 1 - static_cast<std::size_t>(std::countl_zero(solid));
  const bool numbered = static_cast<unsigned>(p[first] - '1') < 3 && static_cast<unsigned>(p[first + 1] - '0') > 9;
  return shape | (numbered ? kNumberedBit : 0) | (p[last] == '?' ? kQuestionBit : 0) | (first > 0 ? kIndentedBit : 0);
}

}  // namespace

LineSplit::LineSplit(BankText& bank, bool report, SplitSteps steps, bool keep_lines)
    : bank_(bank),
      report_(report),
      masks_(steps == SplitSteps::masks),
      keep_lines_(keep_lines),
      packed_steps_(masks_ && !keep_lines && can_take_packed()),
      summary_(bank, report) {}

bool LineSplit::take(std::string_view piece) {
  if (ended_ || piece.empty()) return !ended_;
  p_ = reinterpret_cast<const unsigned char*>(piece.data());
  n_ = piece.size();
  // Two blocks more than the piece has, of no kind, for windows that read past the last one;
  // the others are made as lines need them.
  const std::size_t blocks = (n_ + kMaskBytes - 1) / kMaskBytes;
  if (blocks_.size() < blocks + 2) blocks_.resize(blocks + 2);
  blocks_[blocks] = blocks_[blocks + 1] = LineMasks{};
  last_block_ = blocks - 1;
  next_block_ = made_end_ = 0;
  std::size_t at = 0;
  if (after_cr_) {
    after_cr_ = false;
    if (p_[0] == '\n') ++bank_.bytes, at = 1;  // the LF of the CR that ended the last piece
  }
  while (at < n_ && !ended_) {
    if (masks_ && !in_line_) at = packed_steps_ ? packed_lines(at) : short_lines(at);
    if (at < n_ && !ended_) at = line_from(at);
  }
  return !ended_;
}

void LineSplit::finish() {
  if (in_line_) {
    in_line_ = false;
    if (summary_.size() > 0) end_line(0);
  }
  bank_.end_line = editor_;
  bank_.last_byte_line = bank_.bytes == 0 ? 1 : editor_ - (ends_at_break_ ? 1 : 0);
}

// Puts the shape of the line about to be counted into its block's packed shapes.
void LineSplit::pack_bits(Shape shape) {
  const std::uint64_t line = bank_.line_count;
  if (line >= static_cast<std::uint64_t>(kBankLines)) return;
  bank_.packed[line / kBlockLines] |= static_cast<std::uint64_t>(shape) << (8 * (line % kBlockLines));
}
void LineSplit::pack_shape(const LineShape& shape) { pack_bits(shape_bits(shape)); }

// Counts a line of `size` bytes holding `lfs` lone LFs, ended by `end` bytes.
void LineSplit::count_line(std::uint64_t size, bool empty, std::uint64_t lfs, unsigned char last_byte,
                           std::size_t end) {
  // LF, CR LF and CR each end an editor line; within a run line every LF is a lone one.
  editor_ += static_cast<int>(lfs) + (end > 0 ? 1 : 0);
  ends_at_break_ = end > 0 || last_byte == '\n';
  bank_.bytes += size + end;
  if (bank_.line_count >= static_cast<std::uint64_t>(kBankLines) && !empty) ++bank_.filled_after;
  ++bank_.line_count;
}

// Takes the line of `n` bytes at `at` with the shape `shape`, ended by `end` bytes.
void LineSplit::add_line(std::size_t at, std::size_t n, const LineShape& shape, std::size_t end) {
  pack_shape(shape);
  if (keep_lines_ && bank_.lines.size() <= static_cast<std::size_t>(kBankLines)) {
    RunLine& line = bank_.lines.emplace_back();
    line.editor_line = editor_;
    line.size = n;
    line.columns = n;  // no tab
    line.shape = shape;
    // A code line's text is kept whole; an empty one keeps the summary's "last byte", a 0.
    if (keeps_text()) line.text = n == 0 ? std::string(1, '\0') : std::string(chars(p_ + at), n);
  }
  count_line(n, shape.empty, 0, n > 0 ? p_[at + n - 1] : 0, end);
}

// Takes the lines from `at` while they are shorter than a block and plain, straight from their
// masks; returns where the first other one starts. A line's first special byte is its end
// when it is a CR or a 0x1A.
std::size_t LineSplit::short_lines(std::size_t at) {
  while (at < n_) {
    const std::size_t b = at / kMaskBytes;
    if (b + 1 >= next_block_) make_blocks(std::min(b + kBlocksAhead, last_block_));
    const unsigned o = static_cast<unsigned>(at % kMaskBytes);
    const LineMasks &here = blocks_[b], &after = blocks_[b + 1];
    const std::uint64_t special = from(o, here.special, after.special);
    if (special == 0) return at;  // a longer line, or one that goes on in the next piece
    const std::size_t n = static_cast<std::size_t>(std::countr_zero(special));
    const std::size_t stop = at + n;
    if (p_[stop] != '\r' && p_[stop] != kEndOfInput) return at;
    const std::uint64_t valid = below(n);
    const std::uint64_t blank = from(o, here.blank, after.blank) & valid, solid = ~blank & valid;
    // Word starts: the fourth one makes a sentence.
    std::uint64_t starts = solid & ((blank << 1) | 1);
    for (int k = 1; k < kSentenceWords; ++k) starts &= starts - 1;
    LineShape s;
    // A letter after an "l" or "g", with one more byte after it in the line.
    s.marker = n >= 2 && (from(o, here.marked, after.marked) & below(n - 1)) != 0;
    s.empty = solid == 0;
    if (!s.empty) {
      const unsigned char* p = p_ + at;
      const std::size_t first = static_cast<std::size_t>(std::countr_zero(solid));
      const std::size_t last = kMaskBytes - 1 - static_cast<std::size_t>(std::countl_zero(solid));
      s.numbered = p[first] >= '1' && p[first] <= '3' && (first + 1 >= n || p[first + 1] < '0' || p[first + 1] > '9');
      s.question = p[last] == '?';
      s.indented = first > 0;
    }
    s.sentence = starts != 0;
    s.long_line = n >= kLongLine;
    const std::size_t end = line_end(stop);
    if (n == 0 && end == 0) return n_;  // nothing more to read
    add_line(at, n, s, end);
    at = stop + end;
  }
  return at;
}

// Takes the lines from `at` while they are under 128 bytes and plain, as short_lines() does,
// but only their shapes, packed, in bit steps of the processors that have 32-byte vectors.
// A window of 128 bytes from `at` is two words of each mask.
#if defined(__x86_64__)
__attribute__((target("popcnt,bmi,bmi2")))
#endif
std::size_t LineSplit::packed_lines(std::size_t at) {
  // Kept in locals, as stores through the bytes' pointer would make the compiler reload members.
  const unsigned char* const bytes = p_;
  const std::size_t size = n_;
  const std::uint64_t first_line = bank_.line_count;
  std::uint64_t line = first_line, filled_after = 0;
  std::size_t end = 0;
  // Where the next line's shape goes: its block's packed word and its byte's shift there.
  const std::uint64_t first_packed = std::min<std::uint64_t>(line, kBankLines);
  std::uint64_t* word = bank_.packed.data() + first_packed / kBlockLines;
  unsigned shift = static_cast<unsigned>(8 * (first_packed % kBlockLines));
  while (at < size) {
    const std::size_t b = at / kMaskBytes;
    if (b + 2 >= next_block_) make_blocks(std::min(b + kPackedBlocksAhead, last_block_));
    const unsigned o = static_cast<unsigned>(at % kMaskBytes);
    const LineMasks* m = &blocks_[b];
    std::uint64_t special = from(o, m[0].special, m[1].special), special_high = 0;
    if (special == 0) {
      special_high = from(o, m[1].special, m[2].special);
      if (special_high == 0) break;  // a longer line, or one that goes on in the next piece
    }
    const std::size_t n = special != 0 ? static_cast<std::size_t>(std::countr_zero(special))
                                       : kMaskBytes + static_cast<std::size_t>(std::countr_zero(special_high));
    const std::size_t stop = at + n;
    if (bytes[stop] != '\r') break;  // a 0x1A or a byte that the summary takes
    const Shape shape = n < kMaskBytes ? window_shape(bytes + at, n, from(o, m[0].blank, m[1].blank),
                                                      from(o, m[0].marked, m[1].marked))
                                       : two_window_shape(bytes + at, n, o, m);
    if (line < static_cast<std::uint64_t>(kBankLines)) {
      *word |= static_cast<std::uint64_t>(shape) << shift;
      shift += 8;
      if (shift == 8 * kBlockLines) shift = 0, ++word;
    } else if ((shape & kEmptyBit) == 0) {
      ++filled_after;
    }
    ++line;
    // A CR, and the LF after it unless it ends the piece (when the next piece's first byte may be).
    if (stop + 1 == size) {
      after_cr_ = true;
      end = 1;
    } else {
      end = bytes[stop + 1] == '\n' ? 2 : 1;
    }
    at = stop + end;
  }
  // The editor lines and bytes, which only the findings' words need, are not counted here.
  bank_.line_count = line;
  bank_.filled_after += filled_after;
  return at;
}

// Takes the line, or the rest of the line under way, from `at`; returns where the next starts.
std::size_t LineSplit::line_from(std::size_t at) {
  if (in_line_ || !masks_) return summed_line(at);
  const std::size_t limit = std::min(n_, at + kMaskedLine + 1);
  if (const std::size_t b = (limit - 1) / kMaskBytes; b >= next_block_) make_blocks(b);
  const std::size_t stop = first_special(at, limit);
  LineShape shape;
  if (stop == limit || (p_[stop] != '\r' && p_[stop] != kEndOfInput)) return summed_line(at);
  masked_shape(at, stop, shape);
  const std::size_t end = line_end(stop), n = stop - at;
  if (n == 0 && end == 0) return n_;  // nothing more to read
  add_line(at, n, shape, end);
  return stop + end;
}

// The line from `at` through the summary, up to its end or the piece's.
std::size_t LineSplit::summed_line(std::size_t at) {
  if (!in_line_) {
    summary_.start(editor_, keeps_text());
    in_line_ = true;
  }
  const std::size_t stop = at + shell::scan::file_line_ends(chars(p_ + at), n_ - at, 1).at;
  if (stop > at) summary_.add(std::string_view(chars(p_ + at), stop - at));
  if (stop == n_) return n_;
  const std::size_t end = line_end(stop);
  in_line_ = false;
  if (summary_.size() == 0 && end == 0) return n_;  // nothing more to read
  end_line(end);
  const std::size_t next = stop + end;
  next_block_ = std::max(next_block_, next / kMaskBytes);  // the blocks passed over are never needed
  return next;
}

// The bytes of the line end at `stop`: 0 for a 0x1A (the input ends), 2 for CR LF, 1 for a CR
// (whose LF may start the next piece).
std::size_t LineSplit::line_end(std::size_t stop) {
  if (p_[stop] != '\r') {
    ended_ = true;
    return 0;
  }
  if (stop + 1 == n_) {
    after_cr_ = true;
    return 1;
  }
  return p_[stop + 1] == '\n' ? 2 : 1;
}

// A code line among the first 400 keeps its text for the report.
bool LineSplit::keeps_text() const {
  return report_ && bank_.line_count < static_cast<std::uint64_t>(kBankLines) &&
         bank_.line_count % kBlockLines == 0;
}

// Ends the summary's line with a line end of `end` bytes.
void LineSplit::end_line(std::size_t end) {
  const std::uint64_t lfs = summary_.lfs();
  const unsigned char last = summary_.last_byte();
  RunLine line = summary_.finish();
  pack_shape(line.shape);
  count_line(line.size, line.shape.empty, lfs, last, end);
  if (keep_lines_ && bank_.lines.size() <= static_cast<std::size_t>(kBankLines)) bank_.lines.push_back(std::move(line));
}


// The shape of the plain line [at, end) (at most kMaskedLine bytes, no special byte) from its
// masks, as LineSummary finds it.
void LineSplit::masked_shape(std::size_t at, std::size_t end, LineShape& s) const {
  const std::size_t n = end - at;
  int words = 0;
  bool prev_blank = true, marker = false;
  std::size_t first = n, last = 0;  // the first and last non-blank bytes, first == n for none
  for (std::size_t off = 0; off < n; off += kMaskBytes) {
    const std::size_t b = (at + off) / kMaskBytes, len = std::min<std::size_t>(kMaskBytes, n - off);
    const unsigned o = static_cast<unsigned>((at + off) % kMaskBytes);
    const LineMasks &here = blocks_[b], &after = blocks_[b + 1];
    const std::uint64_t valid = below(len);
    const std::uint64_t blank = from(o, here.blank, after.blank) & valid, solid = ~blank & valid;
    // The words that start here, counted up to the ones a sentence needs.
    for (std::uint64_t starts = solid & ((blank << 1) | (prev_blank ? 1u : 0u)); starts != 0 && words < kSentenceWords;
         starts &= starts - 1)
      ++words;
    prev_blank = (blank >> (len - 1)) & 1;
    // A letter after an "l" or "g", with one more byte after it in the line.
    marker = marker || (from(o, here.marked, after.marked) & below(n - 1 - off)) != 0;
    if (solid != 0) {
      if (first == n) first = off + static_cast<std::size_t>(std::countr_zero(solid));
      last = off + kMaskBytes - 1 - static_cast<std::size_t>(std::countl_zero(solid));
    }
  }
  const unsigned char* p = p_ + at;
  const bool found = first < n, has_after = found && first + 1 < n;
  s.empty = !found;
  s.marker = marker;
  s.numbered = found && p[first] >= '1' && p[first] <= '3' && (!has_after || p[first + 1] < '0' || p[first + 1] > '9');
  s.sentence = words >= kSentenceWords;
  s.long_line = n >= kLongLine;
  s.question = found && p[last] == '?';
  s.indented = found && first > 0;
}

// Makes the masks of the piece's blocks up to block b.
void LineSplit::make_blocks(std::size_t b) {
  // A block after one passed over follows a line end: its first byte follows no "l" or "g".
  auto lg_before = [this] { return next_block_ > 0 && made_end_ == next_block_ && blocks_[next_block_ - 1].last_lg; };
  const std::size_t whole = std::min(b + 1, n_ / kMaskBytes);  // the blocks up to it that lie in the piece
  if (whole > next_block_) {
    masks_of(p_ + next_block_ * kMaskBytes, whole - next_block_, &blocks_[next_block_], lg_before());
    next_block_ = made_end_ = whole;
  }
  if (b < next_block_) return;
  // The piece's last block, partial: filled with bytes of no kind.
  const std::size_t start = next_block_ * kMaskBytes;
  unsigned char last[kMaskBytes];
  std::memset(last, kNoKind, sizeof last);
  std::memcpy(last, p_ + start, n_ - start);
  masks_of(last, 1, &blocks_[next_block_], lg_before());
  next_block_ = made_end_ = next_block_ + 1;
}

// The first special byte in [at, limit), or limit; the blocks up to limit's are made.
std::size_t LineSplit::first_special(std::size_t at, std::size_t limit) const {
  for (std::size_t pos = at; pos < limit;) {
    const std::size_t b = pos / kMaskBytes;
    const std::uint64_t w = blocks_[b].special >> (pos % kMaskBytes);
    if (w != 0) return std::min(limit, pos + static_cast<std::size_t>(std::countr_zero(w)));
    pos = (b + 1) * kMaskBytes;
  }
  return limit;
}

}  // namespace bank_check
