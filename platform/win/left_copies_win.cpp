// The cleanup's checks on Windows: a copy's temporary file is deleted with its last handle, so
// a killed run leaves none, but a power cut leaves it at its name. A name is taken only from a
// process that is gone, then only a regular file that no process holds open.
#include "platform/left_copy_checks.h"

#include <windows.h>

#include "platform/win/exit_guard_win.h"
#include "platform/win/sys_win.h"

namespace shell {

bool left_copy_maker_gone(std::uint64_t pid) {
  if (pid > 0xFFFFFFFFu) return false;  // no process's id
  DWORD id = static_cast<DWORD>(pid);
  if (id == GetCurrentProcessId()) return true;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;  // refused: another user's, alive
  DWORD code = 0;
  bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

// Opened sharing nothing (refused with error 32 while another handle has the file), a regular
// file and no link, then deleted with that handle, so that no other file takes its name meanwhile.
void remove_unheld_copy(const std::string& path) {
  HANDLE h = CreateFileW(sys::wide_name(path).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD tag = 0;
  sys::FileStatus st;
  if (sys::reparse_query()(h, tag) && tag == 0 && sys::status_of(h, st) && st.kind == sys::Kind::regular)
    delete_on_close(h, true);
  CloseHandle(h);
}

}  // namespace shell
