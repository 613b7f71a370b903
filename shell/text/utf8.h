// The UTF-8 sequences of the shortest form, as the bank check and the export read them: from
// a lead byte, its continuation bytes, with no overlong form, surrogate or code point past
// U+10FFFF.
#pragma once

#include <cstddef>

namespace shell {

// The length of the UTF-8 sequence that starts at `p` (of `n` bytes, the first from 0x80 on):
// 2 to 4, or 0 when no valid sequence starts there.
inline std::size_t utf8_sequence(const unsigned char* p, std::size_t n) {
  unsigned char c = p[0];
  std::size_t need;
  unsigned char lo = 0x80, hi = 0xBF;
  if (c >= 0xC2 && c <= 0xDF) need = 1;
  else if (c >= 0xE0 && c <= 0xEF) need = 2, lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) need = 3, lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (n < need + 1 || p[1] < lo || p[1] > hi) return 0;
  for (std::size_t i = 2; i <= need; ++i)
    if (p[i] < 0x80 || p[i] > 0xBF) return 0;
  return need + 1;
}

}  // namespace shell
