// Prints the window class of the window in the foreground, the one that has the keyboard, as
// one line ("none" when no window has it), for the window tests to see where the keyboard is.
#include <windows.h>

#include <cwchar>

int wmain() {
  wchar_t name[256] = L"none";
  HWND w = GetForegroundWindow();
  if (w && GetClassNameW(w, name, 256) == 0) return 1;
  std::wprintf(L"%ls\n", name);
  return 0;
}
