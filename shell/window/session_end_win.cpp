// A program that links the window calls gets no console event at logoff or shutdown, even
// when it shows no window: the system sends WM_QUERYENDSESSION and WM_ENDSESSION to its
// top-level windows instead. The form cannot answer while a dialog runs on its thread, so a
// hidden top-level window of another thread answers for the program and, once the session
// ends, cuts the files as the console handler does.
#include "shell/window/session_end_win.h"

#include <windows.h>

#include "platform/win/exit_guard_win.h"

namespace shell {
namespace {

constexpr wchar_t kWatcherClass[] = L"TSessionEnd";
// Set once the watcher's window is made or refused.
HANDLE watch_ready = nullptr;
// Longest wait for it: the system's answer, not a dialog's.
constexpr DWORD kReadyWaitMs = 5000;

LRESULT CALLBACK on_session_message(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_QUERYENDSESSION) return TRUE;
  if (message == WM_ENDSESSION && w) {
    end_guarded();
    return 0;
  }
  return DefWindowProcW(window, message, w, l);
}

DWORD WINAPI watch(void*) {
  WNDCLASSEXW c{};
  c.cbSize = sizeof c;
  c.lpfnWndProc = on_session_message;
  c.hInstance = GetModuleHandleW(nullptr);
  c.lpszClassName = kWatcherClass;
  // Never shown: a top-level window (not a message-only one, which gets no broadcast).
  bool made = RegisterClassExW(&c) &&
              CreateWindowExW(0, kWatcherClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, c.hInstance, nullptr);
  SetEvent(watch_ready);
  if (!made) return 1;
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}

}  // namespace

void watch_session_end() {
  static const bool started = [] {
    watch_ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, watch, nullptr, 0, nullptr);
    if (thread) CloseHandle(thread);
    return thread != nullptr;
  }();
  (void)started;
}

void wait_for_session_watch() {
  if (watch_ready) WaitForSingleObject(watch_ready, kReadyWaitMs);
}

}  // namespace shell
