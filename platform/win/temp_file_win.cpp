// The temporary file on Windows: created under a free name with the delete disposition set,
// renamed through its own handle (FileRenameInfo) over the target or to a free name, flushed
// with its folder.
#include "platform/temp_file.h"

#include <windows.h>

#include <cerrno>

#include "platform/temp_names.h"
#include "platform/win/exit_guard_win.h"
#include "platform/win/private_access_win.h"
#include "platform/win/sys_win.h"

namespace shell {

namespace {

// Tries of a refused rename, and the pause between two.
constexpr int kRenameTries = 10;
constexpr DWORD kRenamePauseMs = 100;

std::wstring base_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

std::wstring folder_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

// True when a process holds the file `name` open: an open that shares nothing is refused
// (error 32) while any other handle reads or writes it.
bool held_open(const std::wstring& name) {
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION;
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

// Creates a name of `form` for `stem` (`stem`.tmp<pid>, or `stem`.tmp<pid>-<n> when taken),
// guarded by the exit guard; `name` gets its name. kNoHandle on failure, with errno set.
sys::Handle create_temp_file(const std::string& stem, const TempNameForm& form, std::string& name) {
  for (int n = 0; n < tries_of(form); ++n) {
    std::string candidate = temp_name(stem, form, GetCurrentProcessId(), n);
    sys::Handle made = sys::create_file(sys::kNoHandle, candidate, sys::NewFile::named, true);
    if (made != sys::kNoHandle) {
      HANDLE h = sys::native(made);
      if (!delete_on_close(h, true)) {
        int err = static_cast<int>(GetLastError());
        sys::close(made);
        sys::remove_name(sys::kNoHandle, candidate);
        errno = err;
        return sys::kNoHandle;
      }
      static std::wstring guarded;  // read by the exit guard's handler until unguarded
      guarded = base_of(sys::wide_name(candidate));
      guard_temp_file(h, guarded.c_str());
      name = candidate;
      return made;
    }
    if (errno != ERROR_FILE_EXISTS) return sys::kNoHandle;
  }
  errno = ERROR_FILE_EXISTS;
  return sys::kNoHandle;
}

// Renames the complete temporary file `h`, named `from`, to `to`, over a file there when
// `replace`, else only when `to` is free (ERROR_ALREADY_EXISTS otherwise). A rename refused
// for a moment (a virus scanner or a sync client holding a file: errors 32 and 5) is tried
// again for about a second; a target that another program still holds open then fails with
// error 32. Once renamed, the file is kept and flushed with its folder. 0 or the Windows error.
int rename_temp_file(sys::Handle h, const std::string& from, const std::string& to, bool replace) {
  if (!delete_on_close(sys::native(h), false)) return static_cast<int>(GetLastError());
  for (int attempt = 1;; ++attempt) {
    if (sys::name_file(h, sys::kNoHandle, from, to, replace) == 0) break;
    int err = errno;
    if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || attempt == kRenameTries) {
      delete_on_close(sys::native(h), true);
      // A target held open by another program is refused as access denied, even when it
      // shares deletion: said as the file held open that it is (error 32).
      if (err == ERROR_ACCESS_DENIED && replace && held_open(sys::wide_name(to))) err = ERROR_SHARING_VIOLATION;
      return err;
    }
    Sleep(kRenamePauseMs);
  }
  unguard_temp_file();
  FlushFileBuffers(sys::native(h));  // the rename, with the file's own entry
  flush_folder(folder_of(sys::wide_name(to)));
  return 0;
}

// Closes the temporary file `h`, deleted unless `renamed`.
void close_temp_file(sys::Handle h, bool renamed) {
  if (!renamed) delete_on_close(sys::native(h), true);
  unguard_temp_file();
  sys::close(h);
}

}  // namespace

const int TempFile::kNameTaken = ERROR_FILE_EXISTS;

sys::FileId TempFile::identity_of_name(const std::string& target) {
  std::wstring wide = sys::wide_name(target);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  sys::FileStatus st;
  sys::FileId id = sys::status_of(h, st) ? sys::file_id(st) : sys::FileId{};
  CloseHandle(h);
  return id;
}

TempFile::~TempFile() {
  if (fd_ != sys::kNoHandle) close_temp_file(fd_, committed_);
}

// A new file takes the folder's access list either way; `user_alone` is for keep_private().
int TempFile::open(bool) {
  fd_ = in_folder() ? create_temp_file(folder_ + "\\" + hidden_stem(target_), form_, temp_)
                   : create_temp_file(target_, kCopyTemp, temp_);
  return fd_ == sys::kNoHandle ? errno : 0;
}

// The source's access list, as on POSIX systems the file takes its mode.
int TempFile::take_bits_of(sys::Handle source) { return copy_access(sys::native(source), sys::native(fd_)); }

// The user's alone, as the folder's list gives it, also in a folder made before it was private.
int TempFile::keep_private() { return make_private(sys::native(fd_), false); }

int TempFile::take_time(std::int64_t modified_ns) {
  // FILETIME counts 100 ns from 1601-01-01.
  const ULONGLONG ticks = static_cast<ULONGLONG>(modified_ns / 100) + 116444736000000000ULL;
  FILETIME at = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  return SetFileTime(sys::native(fd_), nullptr, nullptr, &at) ? 0 : static_cast<int>(GetLastError());
}

int TempFile::commit() {
  int err = rename_temp_file(fd_, temp_, target_, true);
  committed_ = err == 0;
  return err;
}

int TempFile::name_if_free(const std::string& name) {
  int err = rename_temp_file(fd_, temp_, in_folder() ? folder_ + "\\" + name : name, false);
  if (err == ERROR_ALREADY_EXISTS) return kNameTaken;
  committed_ = err == 0;
  return err;
}

int TempFile::sync_folder() { return 0; }  // flushed with the rename

int TempFile::rename_if_free(sys::Handle, const std::string& folder, const std::string& from, const std::string& to) {
  // Not replacing: a taken name fails, and nothing is replaced.
  if (sys::name_file(sys::kNoHandle, sys::kNoHandle, folder + "\\" + from, folder + "\\" + to, false) == 0) return 0;
  return sys::name_taken(errno) ? kNameTaken : errno;
}

}  // namespace shell
