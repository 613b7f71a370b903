// The masks of a block of a bank's bytes: two 32-byte AVX2 vectors where the processor has
// them, else byte by byte.
#include "bank_check/line_masks.h"

#include "shell/text/line_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace bank_check {
namespace {

constexpr bool is_special(unsigned c) { return c < 0x20 || c == 0x7F || c >= 0xC2; }

#if defined(__x86_64__)
// The masks of the 32 bytes at p, into bits `shift` on of each of m's; "l" and "g" into lg,
// letters a to i into letter.
__attribute__((target("avx2"), always_inline)) inline void add_half(const unsigned char* p, unsigned shift, LineMasks& m,
                                              std::uint64_t& lg, std::uint64_t& letter) {
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  auto bits = [shift](__m256i v) __attribute__((target("avx2"))) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(v))) << shift;
  };
  m.blank |= bits(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(' ')));
  lg |= bits(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('l')), _mm256_cmpeq_epi8(x, _mm256_set1_epi8('g'))));
  // A to I fold onto a to i, and a letter is at most 8 above "a".
  const __m256i from_a = _mm256_sub_epi8(_mm256_or_si256(x, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  letter |= bits(_mm256_cmpeq_epi8(_mm256_min_epu8(from_a, _mm256_set1_epi8(8)), from_a));
  // Moved down by 0x20, the bytes from 0x20 to 0xC1 are those up to 0xA1.
  const __m256i moved = _mm256_add_epi8(x, _mm256_set1_epi8(static_cast<char>(0xE0)));
  const __m256i plain = _mm256_cmpeq_epi8(_mm256_min_epu8(moved, _mm256_set1_epi8(static_cast<char>(0xA1))), moved);
  m.special |= bits(_mm256_or_si256(_mm256_andnot_si256(plain, _mm256_set1_epi8(-1)), _mm256_cmpeq_epi8(x, _mm256_set1_epi8(0x7F))));
}

__attribute__((target("avx2"))) void avx2_masks(const unsigned char* p, std::size_t count, LineMasks* out,
                                                 bool lg_before) {
  for (std::size_t i = 0; i < count; ++i, p += kMaskBytes) {
    LineMasks m;
    std::uint64_t lg = 0, letter = 0;
    add_half(p, 0, m, lg, letter);
    add_half(p + 32, 32, m, lg, letter);
    m.marked = ((lg << 1) | (lg_before ? 1u : 0u)) & letter;
    m.last_lg = lg >> 63;
    lg_before = m.last_lg;
    out[i] = m;
  }
}
#endif

LineMasks plain_block(const unsigned char* p, bool lg_before) {
  LineMasks m;
  bool lg = lg_before;
  for (unsigned i = 0; i < kMaskBytes; ++i) {
    const unsigned c = p[i], folded = c | 0x20;
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (c == ' ') m.blank |= bit;
    if (lg && folded >= 'a' && folded <= 'i') m.marked |= bit;
    lg = c == 'l' || c == 'g';
    if (is_special(c)) m.special |= bit;
  }
  m.last_lg = lg;
  return m;
}

}  // namespace

void plain_masks_of(const unsigned char* p, std::size_t count, LineMasks* out, bool lg_before) {
  for (std::size_t i = 0; i < count; ++i, p += kMaskBytes) {
    out[i] = plain_block(p, lg_before);
    lg_before = out[i].last_lg;
  }
}

void masks_of(const unsigned char* p, std::size_t count, LineMasks* out, bool lg_before) {
#if defined(__x86_64__)
  static const bool avx2 = shell::scan::can_run(shell::scan::Method::avx2);
  if (avx2) return avx2_masks(p, count, out, lg_before);
#endif
  plain_masks_of(p, count, out, lg_before);
}

}  // namespace bank_check
