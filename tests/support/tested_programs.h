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

// A text (UTF-8) as the programs show it under a UTF-8 locale: as it is, or, from the
// Windows build, in the console's code page 850.
std::string shown_in_utf8_locale(std::string_view utf8);

}  // namespace testing_support
