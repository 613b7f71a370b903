// The exit guard on Windows: a console control handler that stops the program's thread, writes
// the console's whole lines, cuts the file being written to its last whole line, deletes the
// temporary copy and ends the program as Ctrl+C does; from another thread, so from lock-free
// marks and with no allocation.
#include "platform/exit_guard.h"
#include "platform/win/exit_guard_win.h"

#include <atomic>
#include <cwchar>

#include "platform/win/sys_win.h"

namespace shell {
namespace {

// The temporary copy: its handle and name, written while `temp_set` is false.
HANDLE temp_handle = INVALID_HANDLE_VALUE;
wchar_t temp_base[MAX_PATH];
std::atomic<bool> temp_set{false};
// Where the handler reads the temporary file's current name (a rename may have happened).
alignas(FILE_NAME_INFO) unsigned char name_buffer[sizeof(FILE_NAME_INFO) + 2 * 32768];

// The program's own thread, stopped by the handler before it touches its files.
HANDLE main_thread = nullptr;

// How long the console's lines may take to go out: a pipe whose reader does not read would
// hold the write for ever, and the program must still end.
constexpr DWORD kConsoleWriteMs = 200;

DWORD WINAPI write_whole_lines(void*) {
  if (std::optional<GuardedConsole> c = guarded_console()) sys::write_all(c->fd, c->buffer, c->whole_lines);
  return 0;
}

// True when the file open as h is still at its temporary name, not yet renamed into place.
// When its name cannot be read, it is left as it is: it is marked for deletion already but
// during its rename, and a temporary file left over harms less than a renamed copy deleted.
bool still_temporary(HANDLE h) {
  auto* info = reinterpret_cast<FILE_NAME_INFO*>(name_buffer);
  if (!GetFileInformationByHandleEx(h, FileNameInfo, info, sizeof name_buffer)) return false;
  std::size_t n = info->FileNameLength / sizeof(wchar_t), b = std::wcslen(temp_base);
  return n >= b && std::wmemcmp(info->FileName + n - b, temp_base, b) == 0;
}

BOOL WINAPI on_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT: break;
    default: return FALSE;
  }
  end_guarded();
  return TRUE;
}

}  // namespace

// A pipe's write cannot be made to give up at once: it is made on a thread of its own, which
// is waited on for a bounded time and then left to the end of the program.
void write_console_lines() {
  if (!guarded_console()) return;
  HANDLE writer = CreateThread(nullptr, 0, write_whole_lines, nullptr, 0, nullptr);
  if (!writer) return;
  if (WaitForSingleObject(writer, kConsoleWriteMs) != WAIT_OBJECT_0) CancelSynchronousIo(writer);
  CloseHandle(writer);
}

void end_guarded() {
  if (main_thread) SuspendThread(main_thread);  // no write of it lands past the cut
  write_console_lines();
  sys::Handle fd;
  FILE_END_OF_FILE_INFO end;
  if (guarded_output(fd, end.EndOfFile.QuadPart))
    SetFileInformationByHandle(sys::native(fd), FileEndOfFileInfo, &end, sizeof end);
  if (temp_set.load() && still_temporary(temp_handle)) delete_on_close(temp_handle, true);
  TerminateProcess(GetCurrentProcess(), STATUS_CONTROL_C_EXIT);  // its handles closed, the copy deleted
}

bool delete_on_close(HANDLE h, bool yes) {
  FILE_DISPOSITION_INFO disposition;
  disposition.DeleteFile = yes ? TRUE : FALSE;
  return SetFileInformationByHandle(h, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

void install_exit_guard() {
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &main_thread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

void guard_temp_file(HANDLE h, const wchar_t* base) {
  temp_set.store(false);
  if (std::wcslen(base) >= MAX_PATH) return;
  std::wcscpy(temp_base, base);
  temp_handle = h;
  temp_set.store(true);
}

void unguard_temp_file() { temp_set.store(false); }

}  // namespace shell
