// The x86-64 vector bodies of the line-end search, behind the plain reference body of
// line_scan.cpp; only line_scan.cpp and its test choose between them.
#pragma once

#include "shell/text/line_scan.h"

#if defined(__x86_64__)
namespace shell::scan {

// The search of file_line_ends() over whole 16-byte SSE2 vectors, and over whole 32-byte AVX2
// vectors. A stop found is returned as file_line_ends() returns it; otherwise `at` is where the
// vectors ended, short of n, with `left` line ends still wanted, for the reference body to go on.
Stop sse2_line_ends(const char* p, std::size_t n, std::size_t count);
Stop avx2_line_ends(const char* p, std::size_t n, std::size_t count);

// The list of file_line_stops() over 64 bytes at a time in 16-byte SSE2 vectors, blocks of 128
// passed at once when they hold no byte up to 0x1A. `count` is how many went into `at`; when fewer than
// `max` and no 0x1A, `searched` is where the vectors ended, for the reference body to go on.
struct StopList {
  std::size_t count;
  std::size_t searched;
  bool end;  // the last stop listed is a 0x1A
};
StopList sse2_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max);
// The same over 32-byte AVX2 vectors, blocks of 256 passed at once.
StopList avx2_line_stops(const char* p, std::size_t n, std::size_t* at, std::size_t max);

// True when this processor has AVX2, BMI, BMI2 and POPCNT (asked once).
bool has_avx2();

}  // namespace shell::scan
#endif
