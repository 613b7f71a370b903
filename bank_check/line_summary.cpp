// The summary of a line in one pass: 64 bytes at a time from their kinds (AVX2 vectors), long
// quiet runs passed over, byte by byte where a rare byte (tab, control byte, LF, UTF-8 lead) is.
#include "bank_check/line_summary.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/line_rules.h"
#include "shell/text/line_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The bytes taken at once, and the words that make a sentence.
constexpr std::size_t kBlockBytes = 64;
constexpr std::uint64_t kSentenceWords = 4;

// The bits below bit n (n up to 64).
constexpr std::uint64_t below(std::size_t n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; }

// What a line's shape is made of, however its bytes were summed up.
struct ShapeParts {
  bool found;                  // a non-blank byte, the first at offset `first`
  std::uint64_t first;
  unsigned char first_byte;
  bool has_after;              // a byte after it in the line
  unsigned char after_byte;
  unsigned char last_nonblank;
  std::uint64_t words;
  bool marker;
  std::uint64_t size;
};

// The features as bits: the one rule for each, however the line was read.
[[gnu::always_inline]] inline Shape shape_of(const ShapeParts& p) {
  const bool numbered = p.first_byte >= '1' && p.first_byte <= '3' && (!p.has_after || p.after_byte < '0' || p.after_byte > '9');
  return (p.marker ? kMarkerBit : 0) | (p.words >= kSentenceWords ? kSentenceBit : 0) |
         (p.size >= kLongLine ? kLongBit : 0) |
         (!p.found ? kEmptyBit
                   : (numbered ? kNumberedBit : 0) | (p.last_nonblank == '?' ? kQuestionBit : 0) |
                         (p.first > 0 ? kIndentedBit : 0));
}

#if defined(__x86_64__)
// Quiet bytes, from 0x20 to 0xC1 (no control byte, LF or tab, no UTF-8 lead byte), change
// nothing once a line's first words are known. Each byte is moved down by 0x20, so that the
// quiet ones are those up to 0xA1; a byte that also stops a run is made 0xFF first.
constexpr unsigned char kFirstQuiet = 0x20, kLastQuiet = 0xC1, kDelete = 0x7F;
constexpr char kBelowQuiet = static_cast<char>(0x100 - kFirstQuiet);
constexpr char kLastMoved = static_cast<char>(kLastQuiet - kFirstQuiet);
constexpr char moved(char c) { return static_cast<char>(c - kFirstQuiet); }

// The bytes that are a marker's letter, a to i or A to I (folded onto a to i), as 0xFF.
__attribute__((target("avx2"))) inline __m256i letters(__m256i x) {
  const __m256i from_a = _mm256_sub_epi8(_mm256_or_si256(x, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(from_a, _mm256_set1_epi8(8)), from_a);
}

// The `kVectors` vectors at p are quiet: with kMarkers, no "l" or "g" stands before a marker's
// letter (the byte after them is read too); with kControls, no 0x7F.
template <int kVectors, bool kMarkers, bool kControls>
__attribute__((target("avx2"))) bool quiet(const unsigned char* p) {
  const __m256i below = _mm256_set1_epi8(kBelowQuiet);
  __m256i hi = _mm256_setzero_si256();
  for (int v = 0; v < kVectors; ++v) {
    const __m256i u = _mm256_add_epi8(below, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * v)));
    hi = _mm256_max_epu8(hi, u);
    if (kMarkers) {
      const __m256i lg = _mm256_or_si256(_mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved('l'))),
                                         _mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved('g'))));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * v + 1));
      hi = _mm256_max_epu8(hi, _mm256_and_si256(lg, letters(next)));
    }
    if (kControls) hi = _mm256_max_epu8(hi, _mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved(kDelete))));
  }
  const __m256i all = _mm256_cmpeq_epi8(_mm256_min_epu8(hi, _mm256_set1_epi8(kLastMoved)), hi);
  return static_cast<unsigned>(_mm256_movemask_epi8(all)) == 0xFFFFFFFFu;
}

// The quiet run at p in whole vectors, blocks of 8 first, at most n bytes. With kMarkers each
// vector needs the byte after it: the last one is read from a copy with a letter after it, as
// past the line's end an "l" or "g" stops the run.
template <bool kMarkers, bool kControls>
__attribute__((target("avx2"))) std::size_t quiet_run(const unsigned char* p, std::size_t n) {
  constexpr std::size_t after = kMarkers ? 1 : 0;
  std::size_t i = 0;
  while (i + 256 + after <= n && quiet<8, kMarkers, kControls>(p + i)) i += 256;
  while (i + 32 + after <= n && quiet<1, kMarkers, kControls>(p + i)) i += 32;
  if (kMarkers && i + 32 == n) {
    unsigned char copy[33];
    std::memcpy(copy, p + i, 32);
    copy[32] = 'a';
    if (quiet<1, kMarkers, kControls>(copy)) i += 32;
  }
  return i;
}

using QuietRun = std::size_t (*)(const unsigned char*, std::size_t);
// By index 2 * markers + controls.
constexpr QuietRun kQuietRuns[4] = {quiet_run<false, false>, quiet_run<false, true>, quiet_run<true, false>,
                                    quiet_run<true, true>};
#endif

}  // namespace

// The kinds of up to 64 bytes of a line, bit i for byte i; bits past its length are 0.
struct LineSummary::Kinds {
  std::uint64_t blank = 0;    // a space (a tab, the other blank, is special)
  std::uint64_t lg = 0;       // "l" or "g"
  std::uint64_t letter = 0;   // a to i or A to I
  std::uint64_t special = 0;  // a control byte, an LF, a tab, 0x7F or a UTF-8 lead byte (from 0xC2)
};

namespace {

#if defined(__x86_64__)
// The kinds of 32 bytes, bit i for byte i.
struct VectorKinds {
  std::uint32_t blank, lg, letter, special;
};

// Each kind is a set of bytes whose high half is one of some values and whose low half one of
// some others, so that a byte's kinds are its high half's bits and its low half's, one table
// lookup each. The special bytes take three such sets: a control byte or one from 0xD0 on, 0x7F,
// and 0xC2 to 0xCF.
enum : unsigned char {
  kSpecialLowHigh = 1 << 0,  // high half 0, 1, 0xD to 0xF
  kSpecialDelete = 1 << 1,   // 0x7F
  kSpecialLead = 1 << 2,     // 0xC2 to 0xCF
  kSpecialSets = kSpecialLowHigh | kSpecialDelete | kSpecialLead,
  kBlankSet = 1 << 5,        // a space
  kLgSet = 1 << 6,           // "l" or "g"
  kLetterSet = 1 << 7,       // a to i or A to I
};

// The table of each half, as a vector of two 16-byte copies; the mask of a half; the special sets.
struct NibbleTables {
  alignas(32) unsigned char high[32], low[32], half[32], special[32];
};

constexpr NibbleTables nibble_tables() {
  NibbleTables t{};
  for (int i = 0; i < 32; ++i) {
    const int h = i % 16;
    t.half[i] = 0x0F;
    t.special[i] = kSpecialSets;
    t.high[i] = static_cast<unsigned char>((h <= 1 || h >= 0xD ? kSpecialLowHigh : 0) | (h == 7 ? kSpecialDelete : 0) |
                                           (h == 0xC ? kSpecialLead : 0) | (h == 2 ? kBlankSet : 0) |
                                           (h == 6 ? kLgSet : 0) | (h == 4 || h == 6 ? kLetterSet : 0));
    t.low[i] = static_cast<unsigned char>(kSpecialLowHigh | (h == 0xF ? kSpecialDelete : 0) | (h >= 2 ? kSpecialLead : 0) |
                                          (h == 0 ? kBlankSet : 0) | (h == 7 || h == 0xC ? kLgSet : 0) |
                                          (h >= 1 && h <= 9 ? kLetterSet : 0));
  }
  return t;
}

constexpr NibbleTables kNibbleTables = nibble_tables();

// The tables through a pointer the compiler cannot see through, so that it loads them: built
// in registers, as the compiler builds a constant vector, each would cost three instructions.
inline const NibbleTables* nibble_tables_in_memory() {
  const NibbleTables* t = &kNibbleTables;
  asm("" : "+r"(t));
  return t;
}

__attribute__((target("avx2"))) inline __m256i vector(const unsigned char* v) {
  return _mm256_load_si256(reinterpret_cast<const __m256i*>(v));
}

__attribute__((target("avx2"), always_inline)) inline VectorKinds kinds_of_32(const unsigned char* p,
                                                                             const NibbleTables& t) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  auto mask = [](__m256i v) __attribute__((target("avx2"))) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
  };
  const __m256i half = vector(t.half);
  const __m256i kinds = _mm256_and_si256(_mm256_shuffle_epi8(vector(t.high), _mm256_and_si256(_mm256_srli_epi16(x, 4), half)),
                                         _mm256_shuffle_epi8(vector(t.low), _mm256_and_si256(x, half)));
  const __m256i special = _mm256_cmpeq_epi8(_mm256_and_si256(kinds, vector(t.special)), _mm256_setzero_si256());
  // Each other kind's bit moved to the top of its byte, where a mask reads it.
  return {mask(_mm256_slli_epi16(kinds, 2)), mask(_mm256_slli_epi16(kinds, 1)), mask(kinds), ~mask(special)};
}

// The kinds of the n bytes at p (under 32) copied into a vector filled with a byte of no kind.
__attribute__((target("avx2"), noinline)) VectorKinds padded_kinds(const unsigned char* p, std::size_t n) {
  unsigned char padded[32];
  std::memset(padded, 'x', sizeof padded);
  std::memcpy(padded, p, std::min<std::size_t>(n, sizeof padded));
  return kinds_of_32(padded, *nibble_tables_in_memory());
}

// The kinds of the n bytes at p (1 to 64; `before` readable ahead of them), bits past n 0.
// From 32 bytes on, the first vector and the one ending at the end overlap; a shorter run
// is read as the end of a vector.
__attribute__((target("avx2"), always_inline)) inline LineSummary::Kinds kinds_of(const unsigned char* p, std::size_t n,
                                                                                  std::size_t before) {
  if (n >= 32) {
    const NibbleTables& c = *nibble_tables_in_memory();
    const VectorKinds lo = kinds_of_32(p, c), hi = kinds_of_32(p + n - 32, c);
    const unsigned by = static_cast<unsigned>(n - 32);
    return {lo.blank | std::uint64_t{hi.blank} << by, lo.lg | std::uint64_t{hi.lg} << by,
            lo.letter | std::uint64_t{hi.letter} << by, lo.special | std::uint64_t{hi.special} << by};
  }
  const unsigned by = static_cast<unsigned>(32 - n);
  const VectorKinds v = before >= by ? kinds_of_32(p - by, *nibble_tables_in_memory()) : padded_kinds(p, n);
  const unsigned down = before >= by ? by : 0;
  return {v.blank >> down, v.lg >> down, v.letter >> down, v.special >> down};
}

// The shape of the n plain bytes at p (more than 64 * (kWords - 1), at most 64 * kWords) from
// their kinds, word w holding bytes 64 * w on; the bits from the line's end on are cleared
// with BMI2's one instruction.
template <std::size_t kWords>
__attribute__((target("popcnt,bmi,bmi2"), always_inline)) inline Shape shape_of_kinds(const unsigned char* p, std::size_t n,
                                                                                 const LineSummary::Kinds* k) {
  std::uint64_t solid[kWords];
  std::uint64_t words = 0, marked = 0, blank_before = 1, lg_before = 0;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::size_t from = w * kBlockBytes;
    solid[w] = _bzhi_u64(~k[w].blank, static_cast<unsigned>(n - from));
    words += static_cast<std::uint64_t>(std::popcount(solid[w] & ((k[w].blank << 1) | blank_before)));
    // A letter after a marker, with one more byte after it in the line.
    marked |= _bzhi_u64(((k[w].lg << 1) | lg_before) & k[w].letter, static_cast<unsigned>(n - 1 - from));
    blank_before = k[w].blank >> 63;
    lg_before = k[w].lg >> 63;
  }
  bool found = false;
  std::size_t first = 0, last = 0;
  for (std::size_t w = kWords; w-- > 0;) {
    if (solid[w] == 0) continue;
    if (!found) last = w * kBlockBytes + 63 - static_cast<std::size_t>(std::countl_zero(solid[w]));
    first = w * kBlockBytes + static_cast<std::size_t>(std::countr_zero(solid[w]));
    found = true;
  }
  return shape_of({.found = found, .first = first, .first_byte = p[first], .has_after = first + 1 < n,
                   .after_byte = first + 1 < n ? p[first + 1] : static_cast<unsigned char>(0),
                   .last_nonblank = p[last], .words = words, .marker = marked != 0, .size = n});
}

// The shape of the n bytes at p (`before` readable ahead of them) when they are 1 to 128
// plain ones; LineSummary::kNotPlain otherwise.
__attribute__((target("avx2,popcnt,bmi,bmi2"), always_inline)) inline Shape plain_shape(const unsigned char* p, std::size_t n,
                                                                                   std::size_t before) {
  if (n == 0 || n > 2 * kBlockBytes) return LineSummary::kNotPlain;
  // Word 0 holds bytes 0 to 63, word 1 the rest: most lines need one word alone.
  if (n <= kBlockBytes) {
    const LineSummary::Kinds k = kinds_of(p, n, before);
    return k.special != 0 ? LineSummary::kNotPlain : shape_of_kinds<1>(p, n, &k);
  }
  const LineSummary::Kinds k[2] = {kinds_of(p, kBlockBytes, before), kinds_of(p + kBlockBytes, n - kBlockBytes, kBlockBytes)};
  return (k[0].special | k[1].special) != 0 ? LineSummary::kNotPlain : shape_of_kinds<2>(p, n, k);
}
#endif

}  // namespace

LineSummary::LineSummary(BankText& bank, bool controls, SummarySteps steps)
    : bank_(bank), controls_(controls), blocks_(steps == SummarySteps::widest && shell::scan::can_run(shell::scan::Method::avx2)) {}

#if defined(__x86_64__)
__attribute__((target("avx2,popcnt,bmi,bmi2")))
#endif
void LineSummary::plain_shapes(std::string_view piece, std::size_t at, std::size_t from, const std::size_t* stops,
                               std::size_t count, Shape* shapes) const {
#if defined(__x86_64__)
  if (blocks_) {
    const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
    for (std::size_t k = 0; k < count; ++k) {
      const std::size_t stop = from + stops[k];
      const bool whole = stop + 1 < piece.size() && p[stop] == shell::kCr;
      shapes[k] = whole ? plain_shape(p + at, stop - at, at) : kNotPlain;
      at = stop + (whole && p[stop + 1] == shell::kLf ? 2 : 1);
    }
    return;
  }
#endif
  (void)piece, (void)at, (void)from, (void)stops;
  std::fill_n(shapes, count, kNotPlain);
}

void LineSummary::start(int editor_line, bool keep_text) {
  line_.editor_line = editor_line;
  line_.size = line_.columns = 0;
  line_.has_control = false;
  line_.control = 0;
  line_.control_line = 0;
  line_.shape = LineShape{};
  line_.text.clear();
  keep_ = keep_text;
  kept_after_lg_ = kept_last_ = false;
  lfs_ = col_base_ = col_from_ = words_ = first_ = 0;
  prev_blank_ = true;
  prev_lg_ = pending_ = marker_ = found_first_ = want_after_ = has_after_ = false;
  first_byte_ = after_byte_ = last_nonblank_ = last_byte_ = 0;
  need_ = 0;
}

void LineSummary::add(std::string_view piece, std::size_t before) {
  if (piece.empty()) return;
  if (keep_) keep_text(piece);
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const std::uint64_t base = line_.size;
  // Plain bytes in blocks; a rare byte, and each byte of a UTF-8 sequence, by the byte rule.
  for (std::size_t i = 0; i < piece.size();) {
    const std::size_t taken = blocks_ && need_ == 0 ? block(p + i, piece.size() - i, before + i, base + i) : 0;
    if (taken > 0) {
      i += taken;
    } else {
      step(p[i], base + i);
      ++i;
    }
  }
  line_.size += piece.size();
  last_byte_ = p[piece.size() - 1];
}

// What step() does for each of the n plain bytes at p (no rare one, no UTF-8 sequence under
// way), from their kinds.
#if defined(__x86_64__)
__attribute__((target("popcnt,bmi"), always_inline))
#endif
inline void LineSummary::plain_block(const unsigned char* p, std::size_t n, const Kinds& k, std::uint64_t at) {
  const std::uint64_t valid = below(n), solid = ~k.blank & valid;
  const unsigned last = static_cast<unsigned>(n - 1);
  if (words_ < kSentenceWords)
    words_ += static_cast<std::uint64_t>(std::popcount(solid & ((k.blank << 1) | (prev_blank_ ? 1u : 0u))));
  prev_blank_ = (k.blank >> last) & 1;
  // A letter after a marker, with one more byte after it in the line.
  const std::uint64_t marked = ((k.lg << 1) | (prev_lg_ ? 1u : 0u)) & k.letter;
  marker_ = marker_ || pending_ || (marked & (valid >> 1)) != 0;
  pending_ = (marked >> last) & 1;
  prev_lg_ = (k.lg >> last) & 1;
  if (want_after_) {
    after_byte_ = p[0];
    want_after_ = false;
    has_after_ = true;
  }
  if (solid == 0) return;
  last_nonblank_ = p[63 - std::countl_zero(solid)];
  if (found_first_) return;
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

// Takes the plain bytes at p (of the n left in the piece, `before` readable ahead of them): a
// quiet run, or up to 64 bytes before the first rare one. Returns how many; 0 when the first
// byte is rare.
#if defined(__x86_64__)
__attribute__((target("avx2,popcnt,bmi")))
#endif
std::size_t LineSummary::block(const unsigned char* p, std::size_t n, std::size_t before, std::uint64_t at) {
#if defined(__x86_64__)
  if (n > kBlockBytes && quiet_from_here()) {
    const std::size_t run = quiet_bytes(p, n);
    if (run > 0) return run;
  }
  const std::size_t size = std::min(n, kBlockBytes);
  Kinds k = kinds_of(p, size, before);
  // The plain bytes before the first rare one.
  const std::size_t plain = std::min<std::size_t>(size, static_cast<std::size_t>(std::countr_zero(k.special)));
  if (plain == 0) return 0;
  const std::uint64_t valid = below(plain);
  k = {k.blank & valid, k.lg & valid, k.letter & valid, 0};
  plain_block(p, plain, k, at);
  return plain;
#else
  (void)p, (void)n, (void)before, (void)at;
  return 0;
#endif
}

// The quiet run at p, of at most n bytes; the last non-blank byte is the only thing it changes.
std::size_t LineSummary::quiet_bytes(const unsigned char* p, std::size_t n) {
#if defined(__x86_64__)
  const std::size_t run = kQuietRuns[2 * !marker_ + controls_](p, n);
  // Quiet bytes hold no tab: only spaces are blanks among them.
  std::size_t k = run;
  while (k > 0 && p[k - 1] == ' ') --k;
  if (k > 0) last_nonblank_ = p[k - 1];
  return run;
#else
  (void)p, (void)n;
  return 0;
#endif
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

// Quiet bytes change nothing but the last non-blank byte once the first byte and the one after
// it, four words and the marker (or a last byte that starts none) are known.
bool LineSummary::quiet_from_here() const {
  return found_first_ && !want_after_ && words_ >= kSentenceWords && need_ == 0 && (marker_ || (!prev_lg_ && !pending_));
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
  line_.shape = line_shape(shape_of({.found = found_first_, .first = first_, .first_byte = first_byte_, .has_after = has_after_,
                          .after_byte = after_byte_, .last_nonblank = last_nonblank_, .words = words_,
                          .marker = marker_, .size = line_.size}));
  return line_;
}

}  // namespace bank_check
