// The error and information boxes as the system's own message box, owned by the form so
// that the form waits behind it. The system may put the box anywhere; a hook on its
// activation moves it over the form before it is first drawn.
#include "shell/window/error_box.h"

#include <windows.h>

#include "platform/win/wide_text_win.h"
#include "shell/window/input_drain.h"

namespace shell {
namespace {

// The window the box being shown is centred over (none: the screen's centre), and the hook
// that places it; one box at a time, on the window's thread.
HWND box_owner = nullptr;
HHOOK box_hook = nullptr;

Area area_of(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

LRESULT CALLBACK place_box(int code, WPARAM w, LPARAM l) {
  HHOOK hook = box_hook;
  if (code == HCBT_ACTIVATE && hook) {
    HWND box = reinterpret_cast<HWND>(w);
    box_hook = nullptr;
    UnhookWindowsHookEx(hook);
    RECT r{}, over{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    HMONITOR screen = MonitorFromWindow(box_owner ? box_owner : box, MONITOR_DEFAULTTONEAREST);
    if (GetWindowRect(box, &r) && GetMonitorInfoW(screen, &monitor)) {
      Area work = area_of(monitor.rcWork);
      Area owner = box_owner && GetWindowRect(box_owner, &over) ? area_of(over) : work;
      Area place = centred_box(r.right - r.left, r.bottom - r.top, owner, work);
      SetWindowPos(box, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return 0;
  }
  return CallNextHookEx(nullptr, code, w, l);
}

// The box comes to the foreground with the keyboard on "OK" (MB_SETFOREGROUND), so that
// Enter or Space closes it. Once closed, the system activates its owner; the keyboard goes
// back instead to the window that had it before, the console brought forward at the click.
void show_message_box(UINT icon, const std::string& title, const std::string& text, NativeWindow over) {
  drop_pending_input();
  HWND before = GetForegroundWindow();
  box_owner = over && IsWindowVisible(over) ? over : nullptr;
  box_hook = SetWindowsHookExW(WH_CBT, place_box, nullptr, GetCurrentThreadId());
  MessageBoxW(box_owner, utf8_to_wide(text).c_str(), utf8_to_wide(title).c_str(), MB_OK | icon | MB_SETFOREGROUND);
  if (box_hook) UnhookWindowsHookEx(box_hook);
  box_hook = nullptr;
  box_owner = nullptr;
  if (before && IsWindow(before) && GetForegroundWindow() != before) SetForegroundWindow(before);
}

}  // namespace

void show_error_box(const std::string& title, const std::string& text, NativeWindow over) {
  show_message_box(MB_ICONERROR, title, text, over);
}

void show_information_box(const std::string& title, const std::string& text, NativeWindow over) {
  show_message_box(MB_ICONINFORMATION, title, text, over);
}

}  // namespace shell
