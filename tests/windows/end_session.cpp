// Ends the session for the programs' windows as Windows does at logoff, which wine cannot do
// while a window does not answer: sends WM_QUERYENDSESSION, then WM_ENDSESSION, to every
// top-level window of the class named by the first argument. Status 0 when one was found.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  bool found = false;
  for (HWND w = FindWindowExW(nullptr, nullptr, argv[1], nullptr); w; w = FindWindowExW(nullptr, w, argv[1], nullptr)) {
    found = true;
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(w, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer);
    PostMessageW(w, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  }
  return found ? 0 : 1;
}
