// The kinds of a bank's bytes 64 at a time as bit masks (bit i for byte i), so that a short
// line's shape is found from a few masks instead of a step per byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace bank_check {

// The bytes of a block.
inline constexpr unsigned kMaskBytes = 64;

// The kinds of a block's bytes.
struct LineMasks {
  std::uint64_t blank = 0;    // a space
  std::uint64_t marked = 0;   // a to i or A to I after an "l" or a "g" (of the block)
  std::uint64_t special = 0;  // a control byte (CR, LF, tab and 0x1A among them), 0x7F or a UTF-8 lead byte (from 0xC2)
  bool last_lg = false;       // the last byte is an "l" or a "g"
};

// The masks of the `count` blocks at p into out[0] to out[count - 1], in vector steps where
// the processor has them; `lg_before` tells whether the byte before p is an "l" or a "g".
void masks_of(const unsigned char* p, std::size_t count, LineMasks* out, bool lg_before);
// The same byte by byte, which the vector steps give too.
void plain_masks_of(const unsigned char* p, std::size_t count, LineMasks* out, bool lg_before);

}  // namespace bank_check
