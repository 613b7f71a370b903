// The exit statuses of both programs, in one place: what a script running them can rely on.
// The window's end, a console run's end, an option's answer and a bank check all use them.
#pragma once

namespace shell {

// The dialog, option or check ended normally (or the window was closed).
inline constexpr int kStatusDone = 0;
// A failure; its French message went to standard error.
inline constexpr int kStatusFailed = 1;
// A command line with an option the program does not have; nothing was run or touched.
inline constexpr int kStatusUsage = 2;
// A console run whose input ended before the questionnaire's last answer.
inline constexpr int kStatusIncomplete = 3;
// A bank check that found something to report.
inline constexpr int kStatusFindings = 4;

}  // namespace shell
