// The summary of a line in one pass: 32 or 8 bytes at a time from their kinds, long quiet runs
// passed over, byte by byte where a rare byte (tab, control byte, LF, UTF-8 lead) is.
#include "bank_check/line_summary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "bank_check/line_vectors.h"

namespace bank_check {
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

// Word tests on eight bytes (the first in the low byte): each sets the top bit of each byte
// that passes it, with no carry from one byte into the next.
constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = kOnes * 0x80, kLows = kOnes * 0x7F;
static_assert(std::endian::native == std::endian::little, "eight bytes are loaded first byte lowest");

std::uint64_t equal(std::uint64_t x, unsigned c) {
  const std::uint64_t t = x ^ (kOnes * c);
  return ~(((t & kLows) + kLows) | t) & kTops;
}

// The bytes that need step()'s own work: control bytes, 0x7F, and UTF-8 lead bytes (from
// 0xC2 on); a byte from 0x80 to 0xC1 starts no sequence and is plain here.
std::uint64_t rare(std::uint64_t x) {
  const std::uint64_t low = x & kLows;
  const std::uint64_t control = ~(low + kOnes * 0x60) & ~x & kTops;  // below 0x20
  const std::uint64_t lead = (low + kOnes * 0x3E) & x & kTops;
  return control | lead | equal(x, 0x7F);
}

std::uint64_t load(const unsigned char* p) {
  std::uint64_t x;
  std::memcpy(&x, p, 8);
  return x;
}

}  // namespace

LineSummary::LineSummary(BankText& bank, bool controls, SummarySteps steps)
    : bank_(bank), controls_(controls), chunks_(steps == SummarySteps::widest && can_sort_chunks()) {
  using shell::scan::Method;
  const bool narrow = steps == SummarySteps::narrow || !shell::scan::can_run(Method::avx2);
  quiet_method_ = !narrow ? Method::avx2 : shell::scan::can_run(Method::sse2) ? Method::sse2 : Method::plain;
}

void LineSummary::start(int editor_line, bool keep_text) {
  line_ = RunLine{};
  line_.editor_line = editor_line;
  keep_ = keep_text;
  kept_after_lg_ = kept_last_ = false;
  lfs_ = col_base_ = col_from_ = words_ = first_ = 0;
  prev_blank_ = true;
  prev_lg_ = pending_ = marker_ = found_first_ = want_after_ = has_after_ = false;
  first_byte_ = after_byte_ = last_nonblank_ = last_byte_ = 0;
  need_ = 0;
}

void LineSummary::add(std::string_view piece) {
  if (piece.empty()) return;
  if (keep_) keep_text(piece);
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const std::uint64_t base = line_.size;
  std::size_t i = 0;
  // Eight bytes at a time while they hold no rare kind; the others one by one. Once the line's
  // first words are known, runs of quiet bytes are passed over in vector steps.
  while (i + 8 <= piece.size() || (chunks_ && i < piece.size())) {
    if (quiet_from_here()) {
      const std::size_t from = i;
      i += quiet_run(quiet_method_, p + i, piece.size() - i, {.markers = !marker_, .controls = controls_});
      if (i > from) {
        // Quiet bytes hold no tab: only spaces are blanks among them.
        std::size_t k = i;
        while (k > from && p[k - 1] == ' ') --k;
        if (k > from) last_nonblank_ = p[k - 1];
        continue;
      }
    }
    if (chunks_) {
      // A chunk of up to 32 bytes at once, from the kinds of its bytes.
      const std::size_t n = std::min(kChunkBytes, piece.size() - i);
      if (!plain_chunk(p + i, n, i, base + i))
        for (std::size_t k = i; k < i + n; ++k) step(p[k], base + k);
      i += n;
      continue;
    }
    if (!plain_eight(load(p + i), base + i))
      for (std::size_t k = i; k < i + 8; ++k) step(p[k], base + k);
    i += 8;
  }
  for (; i < piece.size(); ++i) step(p[i], base + i);
  line_.size += piece.size();
  last_byte_ = p[piece.size() - 1];
}

// A code line's text: its first kCodeTextKept bytes whole, then only what its markers need.
void LineSummary::keep_text(std::string_view piece) {
  std::size_t whole = 0;
  if (line_.size < kCodeTextKept) {
    whole = std::min<std::size_t>(piece.size(), kCodeTextKept - line_.size);
    line_.text.append(piece.substr(0, whole));
    kept_last_ = true;
    kept_after_lg_ = piece[whole - 1] == 'l' || piece[whole - 1] == 'g';
  }
  for (std::size_t i = whole; i < piece.size(); ++i) {
    const char c = piece[i];
    const bool lg = c == 'l' || c == 'g';
    kept_last_ = (lg || kept_after_lg_ || c == '\n') && line_.text.size() < kCodeTextKept + kMarkerBytesKept;
    if (kept_last_) line_.text.push_back(c);
    kept_after_lg_ = lg;
  }
}

void LineSummary::step(unsigned c, std::uint64_t at) {
  const unsigned k = kKinds[c];
  if (k & kSpecial)
    special(c, at);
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
      first_ = at;
      first_byte_ = static_cast<unsigned char>(c);
    }
  }
}

// What step() does for each of the `n` bytes at p, from the kinds of its bytes; false, with
// nothing done, when one of them is special or a UTF-8 sequence is under way.
bool LineSummary::plain_chunk(const unsigned char* p, std::size_t n, std::size_t before, std::uint64_t at) {
  if (need_ != 0) return false;
  const ChunkKinds k = chunk_kinds(p, n, before);
  if (k.special != 0) return false;
  const std::uint32_t valid = n >= kChunkBytes ? ~0u : (1u << n) - 1;
  const std::uint32_t solid = ~k.blank & valid;
  const unsigned last = static_cast<unsigned>(n - 1);
  // The words that start here, counted up to the four a sentence needs.
  for (std::uint32_t starts = solid & ((k.blank << 1) | (prev_blank_ ? 1u : 0u)); starts != 0 && words_ < 4;
       starts &= starts - 1)
    ++words_;
  prev_blank_ = (k.blank >> last) & 1;
  if (!marker_) {
    // A letter after a marker, with one more byte after it in the chunk or the next one.
    const std::uint32_t marked = ((k.lg << 1) | (prev_lg_ ? 1u : 0u)) & k.letter;
    marker_ = pending_ || (marked & (valid >> 1)) != 0;
    pending_ = (marked >> last) & 1;
    prev_lg_ = (k.lg >> last) & 1;
  }
  if (want_after_) {
    after_byte_ = p[0];
    want_after_ = false;
    has_after_ = true;
  }
  if (solid != 0) {
    last_nonblank_ = p[31 - std::countl_zero(solid)];
    if (!found_first_) {
      const unsigned first = static_cast<unsigned>(std::countr_zero(solid));
      found_first_ = true;
      first_ = at + first;
      first_byte_ = p[first];
      if (first < last) {
        after_byte_ = p[first + 1];
        has_after_ = true;
      } else {
        want_after_ = true;
      }
    }
  }
  return true;
}

// Quiet bytes change nothing but the last non-blank byte once the first byte and the one after
// it, four words and the marker (or a last byte that starts none) are known.
bool LineSummary::quiet_from_here() const {
  return found_first_ && !want_after_ && words_ >= 4 && need_ == 0 && (marker_ || (!prev_lg_ && !pending_));
}

// What step() does for each of the eight bytes of `x`, in a few word operations; false, with
// nothing done, when one of them is rare() or a UTF-8 sequence is under way.
bool LineSummary::plain_eight(std::uint64_t x, std::uint64_t at) {
  constexpr std::uint64_t kLastTop = 0x80ull << 56;
  if (need_ != 0 || rare(x) != 0) return false;
  const std::uint64_t ascii = ~x & kTops;
  auto equal = [x](unsigned c) { return bank_check::equal(x, c); };
  const std::uint64_t blank = equal(' '), solid = ~blank & kTops;
  auto byte = [x](int n) { return static_cast<unsigned char>(x >> (8 * n)); };
  if (words_ < 4) {
    // The words that start here: a byte's top bit becomes 1, and a multiply adds them up.
    words_ += (((solid & ((blank << 8) | (prev_blank_ ? 0x80 : 0))) >> 7) * kOnes) >> 56;
    prev_blank_ = (blank & kLastTop) != 0;
  }
  if (!marker_) {
    const std::uint64_t folded = (x | kOnes * 0x20) & kLows;  // A to I as a to i
    const std::uint64_t letter = (folded + kOnes * (0x80 - 'a')) & ~(folded + kOnes * (0x80 - 'j')) & ascii;
    const std::uint64_t lg = equal('l') | equal('g');
    const std::uint64_t marked = ((lg << 8) | (prev_lg_ ? 0x80 : 0)) & letter;  // a letter after a marker
    marker_ = pending_ || (marked & ~kLastTop) != 0;
    pending_ = (marked & kLastTop) != 0;
    prev_lg_ = (lg & kLastTop) != 0;
  }
  if (want_after_) {
    after_byte_ = byte(0);
    want_after_ = false;
    has_after_ = true;
  }
  if (solid != 0) found_solid(x, solid, at);
  return true;
}

// The last non-blank byte of eight, and the first one of the line with the byte after it.
void LineSummary::found_solid(std::uint64_t x, std::uint64_t solid, std::uint64_t at) {
  auto byte = [x](int n) { return static_cast<unsigned char>(x >> (8 * n)); };
  last_nonblank_ = byte((63 - std::countl_zero(solid)) / 8);
  if (!found_first_) {
    const int n = std::countr_zero(solid) / 8;
    found_first_ = true;
    first_ = at + static_cast<std::uint64_t>(n);
    first_byte_ = byte(n);
    if (n < 7) {
      after_byte_ = byte(n + 1);
      has_after_ = true;
    } else {
      want_after_ = true;
    }
  }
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

RunLine& LineSummary::finish() {
  need_ = 0;
  if (keep_ && !kept_last_ && line_.text.size() < kCodeTextKept + kMarkerBytesKept)
    line_.text.push_back(static_cast<char>(last_byte_));  // it tells whether a marker ends the line
  line_.columns = col_base_ + (line_.size - col_from_);
  LineShape& s = line_.shape;
  s.empty = !found_first_;
  s.marker = marker_;
  s.numbered = found_first_ && first_byte_ >= '1' && first_byte_ <= '3' &&
               (!has_after_ || after_byte_ < '0' || after_byte_ > '9');
  s.sentence = words_ >= 4;
  s.long_line = line_.size >= kLongLine;
  s.question = found_first_ && last_nonblank_ == '?';
  s.indented = found_first_ && first_ > 0;
  return line_;
}

}  // namespace bank_check
