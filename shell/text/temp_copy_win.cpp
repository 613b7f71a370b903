// The durable copy's temporary file on Windows: a file of the target's folder shared with
// nobody and marked to be deleted when closed until its rename, so that nothing of it outlives
// a failure, a console event or a killed process; flushed (FlushFileBuffers), renamed over the
// target through its handle, then flushed with its folder again. A rename refused for a
// moment (a virus scanner or a sync client holding the target) is tried again for about a second.
#include "shell/text/temp_copy.h"

#include <memory>

#include "shell/text/exit_guard_win.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys_win.h"

namespace shell {
namespace {

// Temporary names tried before giving up (another file may hold a name).
constexpr int kTempNames = 16;
// Tries of a refused rename, and the pause between two.
constexpr int kRenameTries = 10;
constexpr DWORD kRenamePauseMs = 100;

int last_error() { return static_cast<int>(GetLastError()); }

std::wstring base_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

std::wstring folder_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

// Has the folder's entries (the rename) reach the disk where the system lets a user do so.
void flush_folder(const std::wstring& folder) {
  HANDLE h = CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;  // the file system journals its entries itself
  FlushFileBuffers(h);
  CloseHandle(h);
}

}  // namespace

// A killed process's copy was deleted with its handle: nothing is ever left to remove.
void TempCopy::remove_left_copies(const std::string&) {}

FileId TempCopy::identity_of_name(const std::string& target) {
  std::wstring wide = sys::wide_name(target);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  sys::FileStatus st;
  FileId id = sys::status_of(h, st) ? FileId{st.volume, st.index} : FileId{};
  CloseHandle(h);
  return id;
}

TempCopy::~TempCopy() {
  if (fd_ == sys::kNoHandle) return;
  HANDLE h = sys::native(fd_);
  if (!committed_) delete_on_close(h, true);
  unguard_temp_file();
  CloseHandle(h);
}

int TempCopy::open() {
  std::string stem = target_ + ".tmp" + std::to_string(GetCurrentProcessId());
  for (int n = 0; n < kTempNames; ++n) {
    std::string name = n == 0 ? stem : stem + "-" + std::to_string(n);
    std::wstring wide = sys::wide_name(name);
    HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      fd_ = sys::handle_of(h);
      name_ = name;
      if (!delete_on_close(h, true)) return last_error();
      static std::wstring base;  // read by the exit guard's handler until unguarded
      base = base_of(wide);
      guard_temp_file(h, base.c_str());
      return 0;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return last_error();
  }
  return ERROR_FILE_EXISTS;
}

int TempCopy::fill_from(sys::Handle in, char* buf, std::size_t size) {
  for (;;) {
    std::ptrdiff_t n = sys::read(in, buf, size);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(fd_, buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

// Permissions come from the folder (its access list), as for any file made there.
int TempCopy::take_bits_of(sys::Handle) { return 0; }

int TempCopy::commit() {
  HANDLE h = sys::native(fd_);
  std::wstring target = sys::wide_name(target_);
  wchar_t full[MAX_PATH * 4];
  DWORD n = GetFullPathNameW(target.c_str(), MAX_PATH * 4, full, nullptr);
  if (n == 0) return last_error();
  if (n >= MAX_PATH * 4) return ERROR_FILENAME_EXCED_RANGE;
  std::size_t bytes = sizeof(FILE_RENAME_INFO) + n * sizeof(wchar_t);
  auto buffer = std::make_unique<unsigned char[]>(bytes);
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.get());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = n * sizeof(wchar_t);
  std::wmemcpy(info->FileName, full, n + 1);
  if (!delete_on_close(h, false)) return last_error();
  for (int attempt = 1;; ++attempt) {
    if (SetFileInformationByHandle(h, FileRenameInfo, info, static_cast<DWORD>(bytes))) break;
    DWORD err = GetLastError();
    if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || attempt == kRenameTries) {
      delete_on_close(h, true);
      return static_cast<int>(err);
    }
    Sleep(kRenamePauseMs);
  }
  committed_ = true;
  unguard_temp_file();
  FlushFileBuffers(h);  // the rename, with the file's own entry
  flush_folder(folder_of(target));
  return 0;
}

}  // namespace shell
