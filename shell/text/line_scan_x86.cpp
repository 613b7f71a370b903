// The vector bodies of the line-end search on x86-64: 32-byte AVX2 vectors where the processor
// has them, else 16-byte SSE2 vectors. Each gives what the plain reference body gives.
#include "shell/text/line_scan_x86.h"

#if defined(__x86_64__)
#include <cstdint>
#include <immintrin.h>

#include "platform/line_rules.h"

namespace shell::scan {

// Blocks of 8 vectors holding no byte at or below 0x1A (so neither a CR nor a 0x1A) are passed
// with one test each; a block that may hold a stop is searched vector by vector (by the AVX2
// body on past it while its vectors hold CRs). The span's tail, shorter than a vector, is left
// to the reference body (line_scan.cpp).
namespace {

// The smallest byte, lane by lane, of the two vectors at v, and of the eight vectors at v.
inline __m128i smallest_of_2(const __m128i* v) { return _mm_min_epu8(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)); }
inline __m128i smallest_of_8(const __m128i* v) {
  return _mm_min_epu8(_mm_min_epu8(smallest_of_2(v), smallest_of_2(v + 2)),
                      _mm_min_epu8(smallest_of_2(v + 4), smallest_of_2(v + 6)));
}

__attribute__((target("avx2"))) inline __m256i smallest_of_2(const __m256i* v) {
  return _mm256_min_epu8(_mm256_loadu_si256(v), _mm256_loadu_si256(v + 1));
}
__attribute__((target("avx2"))) inline __m256i smallest_of_8(const __m256i* v) {
  return _mm256_min_epu8(_mm256_min_epu8(smallest_of_2(v), smallest_of_2(v + 2)),
                         _mm256_min_epu8(smallest_of_2(v + 4), smallest_of_2(v + 6)));
}

}  // namespace

Stop sse2_line_ends(const char* p, std::size_t n, std::size_t count) {
  const __m128i cr = _mm_set1_epi8(kCr);
  const __m128i sub = _mm_set1_epi8(kEndOfFile);
  std::size_t i = 0;
  while (i + 16 <= n) {
    while (i + 128 <= n) {
      __m128i m = smallest_of_8(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(m, sub), m)) != 0) break;
      i += 128;
    }
    std::size_t block_end = i + 128 < n ? i + 128 : n;
    for (; i + 16 <= block_end; i += 16) {
      __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, cr)));
      auto subs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, sub)));
      if (subs != 0) crs &= (subs & (0u - subs)) - 1;
      for (; crs != 0; crs &= crs - 1)
        if (--count == 0) return {i + static_cast<std::size_t>(__builtin_ctz(crs)), 0, false};
      if (subs != 0) return {i + static_cast<std::size_t>(__builtin_ctz(subs)), count, true};
    }
  }
  return {i, count, false};  // the tail, shorter than a vector, is the reference body's
}

__attribute__((target("avx2,bmi,popcnt"))) Stop avx2_line_ends(const char* p, std::size_t n, std::size_t count) {
  const __m256i cr = _mm256_set1_epi8(kCr);
  const __m256i sub = _mm256_set1_epi8(kEndOfFile);
  std::size_t i = 0;
  while (i + 64 <= n) {
    // A block whose smallest byte is above 0x1A holds neither a CR nor a 0x1A.
    while (i + 256 <= n) {
      __m256i m = smallest_of_8(reinterpret_cast<const __m256i*>(p + i));
      __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(m, sub), m);
      if (!_mm256_testz_si256(low, low)) break;
      i += 256;
    }
    // The block that may hold a stop, 64 bytes at a time: CRs are counted, not searched. Past
    // its end while they hold CRs, as short lines leave hardly a block without one.
    const std::size_t block_end = i + 256;
    while (i + 64 <= n) {
      __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
      __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 32));
      std::uint64_t crs = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(a, cr))) |
                          std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(b, cr)))} << 32;
      __m256i sa = _mm256_cmpeq_epi8(a, sub), sb = _mm256_cmpeq_epi8(b, sub);
      std::uint64_t subs = 0;
      if (!_mm256_testz_si256(_mm256_or_si256(sa, sb), _mm256_or_si256(sa, sb))) {
        subs = static_cast<std::uint32_t>(_mm256_movemask_epi8(sa)) |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(sb))} << 32;
        crs &= _blsi_u64(subs) - 1;  // only CRs before the first 0x1A count
      }
      auto found = static_cast<std::size_t>(_mm_popcnt_u64(crs));
      if (found >= count) {
        while (--count > 0) crs &= crs - 1;
        return {i + _tzcnt_u64(crs), 0, false};
      }
      count -= found;
      if (subs != 0) return {i + _tzcnt_u64(subs), count, true};
      i += 64;
      if (found == 0 && i >= block_end) break;
    }
  }
  return {i, count, false};  // the tail, shorter than a vector, is the reference body's
}

namespace {

// The bytes of x equal to c, one bit each, the first lowest.
inline std::uint64_t equal_bits(__m128i x, __m128i c) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, c)));
}
__attribute__((target("avx2"))) inline std::uint64_t equal_bits(__m256i x, __m256i c) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(x, c)));
}

// Lists the stops of the 64 bytes at offset i from their CR and 0x1A bits: the CRs before the
// first 0x1A, then that 0x1A. False once the list is full or has ended (`list.end`).
inline bool list_block(std::uint64_t crs, std::uint64_t subs, std::size_t i, std::size_t* at, std::size_t max,
                       StopList& list) {
  const std::uint64_t first_sub = subs & (0 - subs);
  std::uint64_t stops = first_sub != 0 ? (crs & (first_sub - 1)) | first_sub : crs;
  for (; stops != 0; stops &= stops - 1) {
    if (list.count == max) return false;
    at[list.count++] = i + static_cast<std::size_t>(__builtin_ctzll(stops));
  }
  list.end = first_sub != 0;
  return !list.end && list.count < max;
}

}  // namespace

// 64 bytes at a time; after 64 bytes without a stop (a long line), blocks that hold no byte up
// to 0x1A are passed with one test each.
StopList sse2_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max) {
  const __m128i cr = _mm_set1_epi8(kCr);
  const __m128i sub = _mm_set1_epi8(kEndOfFile);
  StopList list{0, 0, false};
  bool long_line = true;
  std::size_t i = 0;
  while (i + 64 <= n) {
    if (long_line && i + 128 <= n) {
      __m128i m = smallest_of_8(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(m, sub), m)) == 0) {
        i += 128;
        continue;
      }
    }
    const auto* v = reinterpret_cast<const __m128i*>(p + i);
    const __m128i a = _mm_loadu_si128(v), b = _mm_loadu_si128(v + 1), c = _mm_loadu_si128(v + 2),
                  d = _mm_loadu_si128(v + 3);
    const std::uint64_t crs = equal_bits(a, cr) | equal_bits(b, cr) << 16 | equal_bits(c, cr) << 32 | equal_bits(d, cr) << 48;
    const __m128i any_sub = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(a, sub), _mm_cmpeq_epi8(b, sub)),
                                         _mm_or_si128(_mm_cmpeq_epi8(c, sub), _mm_cmpeq_epi8(d, sub)));
    const std::uint64_t subs = _mm_movemask_epi8(any_sub) == 0 ? 0
        : equal_bits(a, sub) | equal_bits(b, sub) << 16 | equal_bits(c, sub) << 32 | equal_bits(d, sub) << 48;
    long_line = (crs | subs) == 0;
    if (!list_block(crs, subs, i, at, max, list)) return list;
    i += 64;
  }
  list.searched = i;  // the tail, shorter than 64 bytes, is the reference body's
  return list;
}

__attribute__((target("avx2,bmi"))) StopList avx2_line_stops(const char* p, std::size_t n, std::size_t* at,
                                                             std::size_t max) {
  const __m256i cr = _mm256_set1_epi8(kCr);
  const __m256i sub = _mm256_set1_epi8(kEndOfFile);
  StopList list{0, 0, false};
  bool long_line = true;
  std::size_t i = 0;
  while (i + 64 <= n) {
    if (long_line && i + 256 <= n) {
      __m256i m = smallest_of_8(reinterpret_cast<const __m256i*>(p + i));
      __m256i low = _mm256_cmpeq_epi8(_mm256_min_epu8(m, sub), m);
      if (_mm256_testz_si256(low, low)) {
        i += 256;
        continue;
      }
    }
    const auto* v = reinterpret_cast<const __m256i*>(p + i);
    const __m256i a = _mm256_loadu_si256(v), b = _mm256_loadu_si256(v + 1);
    const std::uint64_t crs = equal_bits(a, cr) | equal_bits(b, cr) << 32;
    const __m256i any_sub = _mm256_or_si256(_mm256_cmpeq_epi8(a, sub), _mm256_cmpeq_epi8(b, sub));
    const std::uint64_t subs = _mm256_testz_si256(any_sub, any_sub) ? 0 : equal_bits(a, sub) | equal_bits(b, sub) << 32;
    long_line = (crs | subs) == 0;
    if (!list_block(crs, subs, i, at, max, list)) return list;
    i += 64;
  }
  list.searched = i;  // the tail, shorter than 64 bytes, is the reference body's
  return list;
}

bool has_avx2() {
  __builtin_cpu_init();  // asked before main, when the processor's features may not be read yet
  static const bool yes = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
  return yes;
}

}  // namespace shell::scan
#endif
