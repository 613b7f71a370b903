// Opening a named file on Windows: shared for reading only (error 32 for a file another
// program holds), never through a symbolic link or a junction at the file's own name.
#include "platform/safe_open.h"

#include <cerrno>

#include "platform/win/device_names_win.h"
#include "platform/win/private_access_win.h"
#include "platform/win/sys_win.h"

namespace shell::sys {
namespace {

// Records the failure (the first of an open), closes what was opened, and returns no handle.
sys::Handle fail(OpenFailure& failure, int code, HANDLE h = INVALID_HANDLE_VALUE) {
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  if (failure.code == 0) failure.code = code;
  return sys::kNoHandle;
}

sys::Handle fail_last(OpenFailure& failure, HANDLE h = INVALID_HANDLE_VALUE) {
  int code = static_cast<int>(GetLastError());
  return fail(failure, code, h);
}

// A failed open of `name`: a file another program holds (error 32) keeps the system's
// code, and the line naming the file says that a program holds it, whichever it is.
sys::Handle fail_open(OpenFailure& failure) {
  bool busy = GetLastError() == ERROR_SHARING_VIOLATION;
  fail_last(failure);
  if (busy && failure.cause == OpenCause::none) failure.cause = OpenCause::held_by_program;
  return sys::kNoHandle;
}

// A device's name (CON, NUL, COM1...): refused before it is opened, which would reach the
// device or wait on it, and said so on the line naming it.
sys::Handle fail_device(OpenFailure& failure) {
  fail(failure, kAccessDenied);
  if (failure.cause == OpenCause::none) failure.cause = OpenCause::device_name;
  return sys::kNoHandle;
}

// A name's own reparse point that leads elsewhere: a symbolic link or a junction. Other
// reparse points (files of a cloud client, deduplicated files) are files like any other.
bool is_link_tag(DWORD tag) { return tag == IO_REPARSE_TAG_SYMLINK || tag == IO_REPARSE_TAG_MOUNT_POINT; }

// The tag of the name's own reparse point: 0 for none, or when the system cannot say.
DWORD reparse_tag(HANDLE h) {
  DWORD tag = 0;
  return sys::reparse_query()(h, tag) ? tag : 0;
}

bool is_link(HANDLE h) { return is_link_tag(reparse_tag(h)); }

// Tries of an open that another program refuses (error 32), and the pause between two: a
// virus scanner or an indexer looks at a file just written for a moment, and a program that
// has just ended may still hold its files for as long (wine closes them after the end).
constexpr int kShareTries = 10;
constexpr DWORD kSharePauseMs = 20;

HANDLE open_wide(const std::wstring& name, OpenFor how, DWORD disposition, DWORD flags) {
  const DWORD access = how == OpenFor::reading   ? GENERIC_READ
                       : how == OpenFor::writing ? GENERIC_WRITE
                                                 : GENERIC_READ | GENERIC_WRITE;
  for (int attempt = 1;; ++attempt) {
    // Others may read the file meanwhile, never write it; a reader keeps writers out too.
    HANDLE h = CreateFileW(name.c_str(), access, FILE_SHARE_READ, nullptr,
                           disposition, FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (h != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION || attempt == kShareTries) return h;
    Sleep(kSharePauseMs);
  }
}

}  // namespace

Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
                  const FileId& refuse_too, OpenFailure& failure) {
  if (name.find('\0') != std::string::npos) return fail(failure, kBadFileName);
  if (is_device_name(name)) return fail_device(failure);
  bool writing = how != OpenFor::reading;
  std::wstring wide = sys::wide_name(name);
  // The name itself is opened, not what a reparse point there leads to; the file is created
  // when writing, and emptied only once it is known to be the file it may be.
  DWORD disposition = writing ? OPEN_ALWAYS : OPEN_EXISTING;
  HANDLE h = open_wide(wide, how, disposition, FILE_FLAG_OPEN_REPARSE_POINT);
  if (h == INVALID_HANDLE_VALUE) return fail_open(failure);
  if (GetFileType(h) != FILE_TYPE_DISK) return fail(failure, kAccessDenied, h);  // a device: CON, NUL...
  const DWORD tag = reparse_tag(h);
  if (is_link_tag(tag)) return fail(failure, kAccessDenied, h);
  sys::FileStatus got;
  if (!sys::status_of(h, got)) return fail_last(failure, h);
  if (tag != 0) {
    // A file of a cloud client: opened again through its reparse point, so that its data is
    // there; it must still be the same file.
    CloseHandle(h);
    h = open_wide(wide, how, OPEN_EXISTING, 0);
    if (h == INVALID_HANDLE_VALUE) return fail_open(failure);
    sys::FileStatus again;
    if (!sys::status_of(h, again)) return fail_last(failure, h);
    if (file_id(again) != file_id(got)) return fail(failure, kAccessDenied, h);
    got = again;
  }
  if (got.kind != sys::Kind::regular) return fail(failure, kAccessDenied, h);
  if ((refuse.known() && file_id(got) == refuse) || (refuse_too.known() && file_id(got) == refuse_too))
    return fail(failure, kAccessDenied, h);
  if (how == OpenFor::writing && sys::truncate(sys::handle_of(h), 0) != 0) return fail_last(failure, h);
  opened = file_id(got);
  return sys::handle_of(h);
}

Handle open_folder(const std::string& name, FileId& opened, OpenFailure& failure) {
  if (name.find('\0') != std::string::npos) return fail(failure, kBadFileName);
  if (name.empty()) return fail(failure, kFileNotFound);
  if (is_device_name(name)) return fail_device(failure);
  std::wstring wide = sys::wide_name(name);
  // Made when missing, then given a list of its own: the user's alone, which what is made in
  // it inherits. A folder found there keeps its list.
  bool made = sys::make_folder(kNoHandle, name) == 0;
  if (!made && errno != ERROR_ALREADY_EXISTS) return fail(failure, errno);
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | (made ? WRITE_DAC : 0),
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail_last(failure);
  if (is_link(h)) return fail(failure, kAccessDenied, h);  // a junction or a link at the folder's name
  sys::FileStatus got;
  if (!sys::status_of(h, got)) return fail_last(failure, h);
  if (got.kind != sys::Kind::folder) return fail(failure, kAccessDenied, h);
  if (made)
    if (int err = make_private(h, true)) {
      // Not left with the rights it inherited, which a later run would keep.
      CloseHandle(h);
      RemoveDirectoryW(wide.c_str());
      return fail(failure, err);
    }
  opened = file_id(got);
  return sys::handle_of(h);
}

FileId identity_at(const std::string& name) {
  std::wstring wide = sys::wide_name(name);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  sys::FileStatus st;
  FileId id = sys::status_of(h, st) ? file_id(st) : FileId{};
  CloseHandle(h);
  return id;
}

int check_replaceable(const std::string& name) {
  std::wstring wide = sys::wide_name(name);
  HANDLE h = CreateFileW(wide.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND ? 0 : static_cast<int>(err);
  }
  sys::FileStatus st;
  int code = is_link(h) ? kAccessDenied : !sys::status_of(h, st) ? static_cast<int>(GetLastError())
                                       : st.kind != sys::Kind::regular ? kAccessDenied : 0;
  CloseHandle(h);
  return code;
}

}  // namespace shell::sys
