// The vector steps of a line summary: the search that passes over the long middles of lines,
// whose bytes change nothing once its first words are known, and the kinds of a chunk's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/text/line_scan.h"

namespace bank_check {

// What a quiet byte may be, beyond a byte from 0x20 to 0xC1 (no control byte, LF or tab, no
// UTF-8 lead byte).
struct QuietBytes {
  bool markers = false;   // an "l" or a "g" before a letter a to i or A to I stops the run:
                          // the line's marker is not yet found
  bool controls = false;  // 0x7F stops the run: control bytes are summed up
};

// A marker's category letter: a to i, A to I.
constexpr bool is_marker_letter(int c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'i'; }

// A byte that quiet_run() passes over, `next` the byte after it (-1 past the end, where a
// marker's "l" or "g" stops the run as before a letter).
constexpr bool is_quiet(unsigned char c, int next, QuietBytes quiet) {
  const bool marker = (c == 'l' || c == 'g') && (next < 0 || is_marker_letter(next));
  return c >= 0x20 && c <= 0xC1 && !(quiet.markers && marker) && !(quiet.controls && c == 0x7F);
}

// The length of the run of quiet bytes at p, in whole vectors of `method` (sse2 or avx2, which
// the processor must run; 0 when the first vector holds a byte that is not quiet, and for the
// plain method, which has none); at most n.
std::size_t quiet_run(shell::scan::Method method, const unsigned char* p, std::size_t n, QuietBytes quiet);

// The kinds of the bytes of a chunk of a line, bit i for byte i; bits past its length are 0.
struct ChunkKinds {
  std::uint32_t blank = 0;    // a space or a tab
  std::uint32_t lg = 0;       // "l" or "g"
  std::uint32_t letter = 0;   // a to i or A to I
  std::uint32_t special = 0;  // a control byte, an LF, a tab, 0x7F or a UTF-8 lead byte (from 0xC2)
};

// The bytes a chunk holds at most.
inline constexpr std::size_t kChunkBytes = 32;

// True when chunk_kinds() runs on this processor (AVX2); the summary steps byte by byte else.
bool can_sort_chunks();

// The kinds of the `n` bytes at p (1 <= n <= kChunkBytes); only when can_sort_chunks(). The
// `before` bytes ahead of p may be read too (a chunk shorter than kChunkBytes is then read
// ending at its end rather than copied).
ChunkKinds chunk_kinds(const unsigned char* p, std::size_t n, std::size_t before);

}  // namespace bank_check
