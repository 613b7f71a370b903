// The cleanup of left files on Windows: a copy's temporary file is deleted with its last
// handle, so a killed run leaves none, but a power cut leaves it at its name. A name is taken
// only from a process that is gone, then only a regular file that no process holds open.
#include "shell/text/left_copies.h"

#include <windows.h>

#include <vector>

#include "shell/text/exit_guard_win.h"
#include "shell/text/sys_win.h"

namespace shell {
namespace {

// True when the process `pid` cannot be making a copy now: none has that id, it has ended,
// or it is this one, which made none before the cleanup.
bool maker_gone(std::uint64_t pid) {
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

// True when `name` is one of `kinds`' names, made by a process that is gone.
bool left_by_a_gone_run(std::string_view name, std::initializer_list<LeftName> kinds) {
  for (const LeftName& kind : kinds) {
    std::optional<TempNameParts> parts = read_temp_name(name, kind.form);
    if (parts && kind.own_stem(parts->stem)) return maker_gone(parts->pid);
  }
  return false;
}

// Removes the file at `path` when it is a regular file, no link, that no process holds open:
// opened sharing nothing (refused with error 32 while another handle has it), then deleted
// with that handle, so that no other file can take its name meanwhile.
void remove_unheld(const std::string& path) {
  HANDLE h = CreateFileW(sys::wide_name(path).c_str(), GENERIC_READ | DELETE, 0, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  DWORD tag = 0;
  sys::FileStatus st;
  if (sys::reparse_query()(h, tag) && tag == 0 && sys::status_of(h, st) && st.kind == sys::Kind::regular)
    delete_on_close(h, true);
  CloseHandle(h);
}

}  // namespace

void remove_left_copies(const std::string& folder, std::initializer_list<LeftName> kinds, std::string_view prefix) {
  std::vector<std::string> names;
  if (sys::names_in(folder, std::string(prefix), names) != 0) return;
  for (const std::string& name : names)
    if (left_by_a_gone_run(name, kinds)) remove_unheld(folder == "." ? name : folder + "\\" + name);
}

}  // namespace shell
