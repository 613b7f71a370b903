// Searches of a channel buffer for line ends and the end-of-file byte in one pass. A search
// reports the first stop it was asked for; the vector methods load whole blocks, so they read
// bytes past that stop, though never past the span they are given.
#pragma once

#include <cstddef>

namespace shell::scan {

// Where a search of a file's bytes stopped.
struct Stop {
  std::size_t at;    // offset of the CR that ends the wanted line, of a 0x1A, or the span's size
  std::size_t left;  // line ends still wanted after `at` (0 when the wanted CR was found)
  bool end;          // `at` is the offset of a 0x1A: the input ends there
};

// How a search runs: byte by byte, or over 16- or 32-byte vectors of the processor.
enum class Method { plain, sse2, avx2 };

// The reference search, byte by byte: every other method gives what it gives.
Stop plain_line_ends(const char* p, std::size_t n, std::size_t count);

// True when this processor runs `method`.
bool can_run(Method method);

// Looks in [p, p + n) for the `count`-th CR (count >= 1), stopping early at a 0x1A.
// A file line ends at CR only, so CRs are all that is counted. Runs the fastest method.
Stop file_line_ends(const char* p, std::size_t n, std::size_t count);
// The same with a given method, which the processor must run.
Stop file_line_ends(Method method, const char* p, std::size_t n, std::size_t count);

// The stops of a file's lines in [p, p + n), in order: the offset of each CR, and of the
// first 0x1A, which is the last one listed (the input ends there). At most `max` go into
// `at`; returns how many. Fewer than `max`, none a 0x1A, means the span holds no more.
std::size_t file_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max);
// The same with a given method, which the processor must run.
std::size_t file_line_stops(Method method, const char* p, std::size_t n, std::size_t* at, std::size_t max);
// The same byte by byte: the reference the vector search gives too.
std::size_t plain_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max);

// Offset in [p, p + n) of the first CR, LF or 0x1A (the stops of a console line), or n.
std::size_t console_stop(const char* p, std::size_t n);

}  // namespace shell::scan
