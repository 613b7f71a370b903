// The durable copy's temporary file on Windows (temp_file_win.h): flushed (FlushFileBuffers)
// and renamed over the target through its handle, then flushed with its folder again.
#include "shell/text/temp_copy.h"

#include "shell/text/private_access_win.h"
#include "shell/text/sys_win.h"
#include "shell/text/temp_file_win.h"

namespace shell {

FileId TempCopy::identity_of_name(const std::string& target) {
  std::wstring wide = sys::wide_name(target);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  sys::FileStatus st;
  FileId id = sys::status_of(h, st) ? file_id(st) : FileId{};
  CloseHandle(h);
  return id;
}

TempCopy::~TempCopy() {
  if (fd_ != sys::kNoHandle) close_temp_file(sys::native(fd_), committed_);
}

int TempCopy::open() {
  HANDLE h = create_temp_file(target_, name_);
  if (h == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  fd_ = sys::handle_of(h);
  return 0;
}

int TempCopy::fill_from(sys::Handle in, char* buf, std::size_t size) {
  for (;;) {
    std::ptrdiff_t n = sys::read(in, buf, size);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(fd_, buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

// The source's access list, as on POSIX systems the copy takes its mode.
int TempCopy::take_bits_of(sys::Handle source) { return copy_access(sys::native(source), sys::native(fd_)); }

int TempCopy::take_time(std::int64_t modified_ns) {
  // FILETIME counts 100 ns from 1601-01-01.
  const ULONGLONG ticks = static_cast<ULONGLONG>(modified_ns / 100) + 116444736000000000ULL;
  FILETIME at = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  return SetFileTime(sys::native(fd_), nullptr, nullptr, &at) ? 0 : static_cast<int>(GetLastError());
}

int TempCopy::commit() {
  int err = rename_temp_file(sys::native(fd_), target_, true);
  committed_ = err == 0;
  return err;
}

}  // namespace shell
