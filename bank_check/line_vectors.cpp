// The quiet bytes' search over 32-byte AVX2 vectors where the processor has them, else 16-byte
// SSE2 vectors (blocks of 8 vectors passed with one test each), and the kinds of a chunk's bytes.
#include "bank_check/line_vectors.h"

#include <cstring>

#include "shell/text/line_scan.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace bank_check {
namespace {

#if defined(__x86_64__)
constexpr unsigned char kFirstQuiet = 0x20, kLastQuiet = 0xC1, kDelete = 0x7F;

// Each byte is moved down by 0x20, so that the quiet ones are those up to 0xA1 and the largest
// byte of a run tells whether it is quiet; a byte that `kMarkers` or `kControls` stops at is
// made 0xFF first.
constexpr char kBelowQuiet = static_cast<char>(0x100 - kFirstQuiet);
constexpr char kLastMoved = static_cast<char>(kLastQuiet - kFirstQuiet);
constexpr char moved(char c) { return static_cast<char>(c - kFirstQuiet); }

// The bytes of `next` (the bytes after those of a vector) that are a marker's letter, a to i or
// A to I, as 0xFF.
inline __m128i sse2_letters(__m128i next) {
  const __m128i from_a = _mm_sub_epi8(_mm_or_si128(next, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
  return _mm_cmpeq_epi8(_mm_min_epu8(from_a, _mm_set1_epi8(8)), from_a);
}

__attribute__((target("avx2"))) inline __m256i avx2_letters(__m256i next) {
  const __m256i from_a = _mm256_sub_epi8(_mm256_or_si256(next, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  return _mm256_cmpeq_epi8(_mm256_min_epu8(from_a, _mm256_set1_epi8(8)), from_a);
}

// SSE2 has no byte shuffle: the stops are compared one by one. With kMarkers, the byte after
// the vectors is read too.
template <int kVectors, bool kMarkers, bool kControls>
bool sse2_quiet(const unsigned char* p) {
  const __m128i below = _mm_set1_epi8(kBelowQuiet);
  __m128i hi = _mm_setzero_si128();
  for (int v = 0; v < kVectors; ++v) {
    const __m128i u = _mm_add_epi8(below, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * v)));
    hi = _mm_max_epu8(hi, u);
    if (kMarkers) {
      const __m128i lg = _mm_or_si128(_mm_cmpeq_epi8(u, _mm_set1_epi8(moved('l'))),
                                      _mm_cmpeq_epi8(u, _mm_set1_epi8(moved('g'))));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * v + 1));
      hi = _mm_max_epu8(hi, _mm_and_si128(lg, sse2_letters(next)));
    }
    if (kControls) hi = _mm_max_epu8(hi, _mm_cmpeq_epi8(u, _mm_set1_epi8(moved(kDelete))));
  }
  return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(hi, _mm_set1_epi8(kLastMoved)), hi)) == 0xFFFF;
}

// The same over 32-byte vectors. An "l" or "g" stops only before a marker's letter, read from
// the byte after it.
template <int kVectors, bool kMarkers, bool kControls>
__attribute__((target("avx2"))) bool avx2_quiet(const unsigned char* p) {
  const __m256i below = _mm256_set1_epi8(kBelowQuiet);
  __m256i hi = _mm256_setzero_si256();
  for (int v = 0; v < kVectors; ++v) {
    const __m256i u = _mm256_add_epi8(below, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * v)));
    hi = _mm256_max_epu8(hi, u);
    if (kMarkers) {
      const __m256i lg = _mm256_or_si256(_mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved('l'))),
                                         _mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved('g'))));
      const __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * v + 1));
      hi = _mm256_max_epu8(hi, _mm256_and_si256(lg, avx2_letters(next)));
    }
    if (kControls) hi = _mm256_max_epu8(hi, _mm256_cmpeq_epi8(u, _mm256_set1_epi8(moved(kDelete))));
  }
  const __m256i quiet = _mm256_cmpeq_epi8(_mm256_min_epu8(hi, _mm256_set1_epi8(kLastMoved)), hi);
  return static_cast<unsigned>(_mm256_movemask_epi8(quiet)) == 0xFFFFFFFFu;
}

// The last vector of the bytes, of `width` bytes, copied with a letter after it, so that the
// byte after it may be read: past the end, an "l" or "g" stops the run.
template <std::size_t kWidth, class Quiet>
bool last_vector_quiet(const unsigned char* p, Quiet quiet) {
  unsigned char copy[kWidth + 1];
  std::memcpy(copy, p, kWidth);
  copy[kWidth] = 'a';
  return quiet(copy);
}

// Blocks of 8 vectors while they are quiet, then single vectors; with kMarkers, each needs the
// byte after it, and the last vector is read from a copy.
template <bool kMarkers, bool kControls>
std::size_t sse2_run(const unsigned char* p, std::size_t n) {
  constexpr std::size_t after = kMarkers ? 1 : 0;
  std::size_t i = 0;
  while (i + 128 + after <= n && sse2_quiet<8, kMarkers, kControls>(p + i)) i += 128;
  while (i + 16 + after <= n && sse2_quiet<1, kMarkers, kControls>(p + i)) i += 16;
  if (kMarkers && i + 16 == n &&
      last_vector_quiet<16>(p + i, [](const unsigned char* v) { return sse2_quiet<1, kMarkers, kControls>(v); }))
    i += 16;
  return i;
}

template <bool kMarkers, bool kControls>
__attribute__((target("avx2"))) std::size_t avx2_run(const unsigned char* p, std::size_t n) {
  constexpr std::size_t after = kMarkers ? 1 : 0;
  std::size_t i = 0;
  while (i + 256 + after <= n && avx2_quiet<8, kMarkers, kControls>(p + i)) i += 256;
  while (i + 32 + after <= n && avx2_quiet<1, kMarkers, kControls>(p + i)) i += 32;
  if (kMarkers && i + 32 == n &&
      last_vector_quiet<32>(p + i, [](const unsigned char* v) __attribute__((target("avx2"))) {
        return avx2_quiet<1, kMarkers, kControls>(v);
      }))
    i += 32;
  return i;
}

// The bits of a vector's bytes' top bits.
__attribute__((target("avx2"))) inline std::uint32_t bits(__m256i v) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}

__attribute__((target("avx2"))) ChunkKinds avx2_kinds(const unsigned char* p, std::size_t n, std::size_t before) {
  alignas(32) unsigned char padded[kChunkBytes];
  if (n < kChunkBytes && before >= kChunkBytes - n) {
    // The chunk read as the last bytes of a whole one: its bits move down into place.
    const ChunkKinds k = avx2_kinds(p + n - kChunkBytes, kChunkBytes, 0);
    const unsigned by = static_cast<unsigned>(kChunkBytes - n);
    return {k.blank >> by, k.lg >> by, k.letter >> by, k.special >> by};
  }
  if (n < kChunkBytes) {
    // A byte of no kind fills the chunk; its bits are cleared below anyway.
    std::memset(padded, 'x', sizeof padded);
    std::memcpy(padded, p, n);
    p = padded;
  }
  const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  const std::uint32_t valid = n >= kChunkBytes ? ~0u : (1u << n) - 1;
  ChunkKinds k;
  k.blank = bits(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(' ')), _mm256_cmpeq_epi8(x, _mm256_set1_epi8('\t')))) & valid;
  k.lg = bits(_mm256_or_si256(_mm256_cmpeq_epi8(x, _mm256_set1_epi8('l')), _mm256_cmpeq_epi8(x, _mm256_set1_epi8('g')))) & valid;
  // A to I fold onto a to i, and a letter is at most 8 above "a".
  const __m256i from_a = _mm256_sub_epi8(_mm256_or_si256(x, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
  k.letter = bits(_mm256_cmpeq_epi8(_mm256_min_epu8(from_a, _mm256_set1_epi8(8)), from_a)) & valid;
  const __m256i u = _mm256_add_epi8(x, _mm256_set1_epi8(kBelowQuiet));
  const __m256i quiet = _mm256_cmpeq_epi8(_mm256_min_epu8(u, _mm256_set1_epi8(kLastMoved)), u);
  k.special = (~bits(quiet) | bits(_mm256_cmpeq_epi8(x, _mm256_set1_epi8(static_cast<char>(kDelete))))) & valid;
  return k;
}

using Run = std::size_t (*)(const unsigned char*, std::size_t);

// The search of `method` for each choice of stops, index 2 * markers + controls.
Run run_for(shell::scan::Method method, QuietBytes quiet) {
  const bool avx2 = method == shell::scan::Method::avx2;
  static const Run avx2_runs[4] = {avx2_run<false, false>, avx2_run<false, true>, avx2_run<true, false>,
                                   avx2_run<true, true>};
  static const Run sse2_runs[4] = {sse2_run<false, false>, sse2_run<false, true>, sse2_run<true, false>,
                                   sse2_run<true, true>};
  const int at = 2 * quiet.markers + quiet.controls;
  return avx2 ? avx2_runs[at] : sse2_runs[at];
}
#endif

}  // namespace

bool can_sort_chunks() {
#if defined(__x86_64__)
  static const bool avx2 = shell::scan::can_run(shell::scan::Method::avx2);
  return avx2;
#else
  return false;
#endif
}

ChunkKinds chunk_kinds(const unsigned char* p, std::size_t n, std::size_t before) {
#if defined(__x86_64__)
  return avx2_kinds(p, n, before);
#else
  (void)p, (void)n, (void)before;
  return {};
#endif
}

std::size_t quiet_run(shell::scan::Method method, const unsigned char* p, std::size_t n, QuietBytes quiet) {
#if defined(__x86_64__)
  if (method != shell::scan::Method::plain) return run_for(method, quiet)(p, n);
#endif
  (void)method, (void)p, (void)n, (void)quiet;
  return 0;
}

}  // namespace bank_check
