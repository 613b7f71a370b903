// What the whole-program tests know of the programs they run: this build's own, or the
// Windows build's .exe files run under wine (PROGRAMS_UNDER_WINE), whose failure numbers,
// charset and console events are Windows' own.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

#ifdef PROGRAMS_UNDER_WINE
inline constexpr bool kUnderWine = true;
#else
inline constexpr bool kUnderWine = false;
#endif

// The system's own number of a full disk.
inline constexpr int kDiskFullError = kUnderWine ? 112 : 28;

// The exit status of a program that Ctrl+C (SIGINT) ended: 128 + the signal, or, under
// wine, the low byte of Windows' STATUS_CONTROL_C_EXIT.
inline constexpr int kInterruptedStatus = kUnderWine ? 0x3A : 128 + 2;

// A text in UTF-8 as the programs under test show it under a UTF-8 locale, or keep it when
// given as an argument: as it is, or, from the Windows build, in code page 850 (the
// console's, and that of the arguments it reads).
std::string as_the_programs_show(std::string_view utf8);

}  // namespace testing_support
