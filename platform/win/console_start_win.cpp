// The process start-up on Windows: a missing standard handle gets the null device, and the
// exit guard takes the console's Ctrl+C, Ctrl+Break and close (exit_guard_win.cpp); and the
// console window brought to the front at a click.
#include "platform/console_start.h"

#include <windows.h>

#include <initializer_list>

#include "platform/exit_guard.h"

namespace shell {

void bring_console_forward() {
  // Under Windows Terminal this is a stand-in window: the terminal's own tab is not raised.
  HWND console = GetConsoleWindow();
  if (!console) return;
  if (IsIconic(console)) ShowWindow(console, SW_RESTORE);
  SetForegroundWindow(console);  // allowed: the click made this process the foreground one
}

void start_console() {
  // A program started with no standard handle, or a closed one (none inherited, no
  // console), reads an empty input and writes into nothing, instead of failing at its first
  // statement.
  for (DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE h = GetStdHandle(which);
    if (h && h != INVALID_HANDLE_VALUE) {
      SetLastError(NO_ERROR);
      if (GetFileType(h) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR) continue;  // a handle that works
    }
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    if (nul != INVALID_HANDLE_VALUE) SetStdHandle(which, nul);
  }
  install_exit_guard();
}

}  // namespace shell
