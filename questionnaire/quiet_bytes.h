// The vector search that lets a line summary pass over the long middles of lines: bytes that
// change nothing of a line's summary once its first words are known.
#pragma once

#include <cstddef>

namespace questionnaire {

// What a quiet byte may be, beyond a byte from 0x20 to 0xC1 (no control byte, LF or tab, no
// UTF-8 lead byte).
struct QuietBytes {
  bool markers = false;   // an "l" or a "g" stops the run: the line's marker is not yet found
  bool controls = false;  // 0x7F stops the run: control bytes are summed up
};

// The length of the run of quiet bytes at p, in whole vectors of the processor (0 when the
// first vector holds a byte that is not quiet); at most n.
std::size_t quiet_run(const unsigned char* p, std::size_t n, QuietBytes quiet);

}  // namespace questionnaire
