// The system's answers: the window station's WSF_VISIBLE flag, and a hidden window made and
// destroyed at once.
#include "shell/window/window_station_win.h"

#include <windows.h>

namespace shell {
namespace {

bool station_visible() {
  USEROBJECTFLAGS flags{};
  HWINSTA station = GetProcessWindowStation();
  // A station whose flags cannot be read is taken as the interactive one.
  if (!station || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) return true;
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

bool window_can_be_made() {
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!probe) return false;
  DestroyWindow(probe);
  return true;
}

}  // namespace

const WindowStation& real_window_station() {
  static const WindowStation real{station_visible, window_can_be_made};
  return real;
}

WindowStation& window_station() {
  static WindowStation in_use = real_window_station();
  return in_use;
}

}  // namespace shell
