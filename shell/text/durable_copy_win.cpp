// The durable copy on Windows: scan, then copy into a temporary file of the same folder that
// is to be deleted when closed, flush it (FlushFileBuffers), rename it over the target
// through its handle, flush it and the folder again. A rename refused for a moment (a virus
// scanner or a sync client holding the target) is tried again for about a second.
#include "shell/text/durable_copy.h"

#include <memory>

#include "shell/text/exit_guard_win.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys_win.h"

namespace shell {
namespace {

constexpr std::size_t kPiece = 1 << 16;
// Temporary names tried before giving up (another file may hold a name).
constexpr int kTempNames = 16;
// Tries of a refused rename, and the pause between two.
constexpr int kRenameTries = 10;
constexpr DWORD kRenamePauseMs = 100;

std::wstring folder_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return slash == 0 ? name.substr(0, 1) : name.substr(0, slash);
}

std::wstring base_of(const std::wstring& name) {
  std::wstring::size_type slash = name.find_last_of(L"\\/");
  return slash == std::wstring::npos ? name : name.substr(slash + 1);
}

FileId id_of(const sys::FileStatus& st) { return {st.volume, st.index}; }

CopyOutcome failed(int code, const std::string& name, const char* action) {
  set_io_error(code);
  note_io_file(name, action);
  return CopyOutcome::failed;
}

int last_error() { return static_cast<int>(GetLastError()); }

// The copy being made: a file of the target's folder under a temporary name, to be deleted
// when closed until it is renamed over the target; so nothing of it is left by a failure, a
// console event or a killed process.
class TempCopy {
 public:
  explicit TempCopy(std::wstring target) : target_(std::move(target)) {}
  ~TempCopy() {
    if (h_ == INVALID_HANDLE_VALUE) return;
    if (!renamed_) delete_on_close(h_, true);
    unguard_temp_file();
    CloseHandle(h_);
  }
  TempCopy(const TempCopy&) = delete;
  TempCopy& operator=(const TempCopy&) = delete;

  HANDLE handle() const { return h_; }

  // Creates the copy, shared with nobody; the Windows error of a failure, or 0.
  int open() {
    std::wstring stem = target_ + L".tmp" + std::to_wstring(GetCurrentProcessId());
    for (int n = 0; n < kTempNames; ++n) {
      std::wstring name = n == 0 ? stem : stem + L"-" + std::to_wstring(n);
      h_ = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
      if (h_ != INVALID_HANDLE_VALUE) {
        base_ = base_of(name);
        if (!delete_on_close(h_, true)) return last_error();
        guard_temp_file(h_, base_.c_str());
        return 0;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) return last_error();
    }
    return ERROR_FILE_EXISTS;
  }

  // Renames the complete copy over the target, trying again while it is refused for a
  // moment; 0 or the Windows error.
  int commit() {
    wchar_t full[MAX_PATH * 4];
    DWORD n = GetFullPathNameW(target_.c_str(), MAX_PATH * 4, full, nullptr);
    if (n == 0 || n >= MAX_PATH * 4) return n == 0 ? last_error() : ERROR_FILENAME_EXCED_RANGE;
    std::size_t bytes = sizeof(FILE_RENAME_INFO) + n * sizeof(wchar_t);
    auto buffer = std::make_unique<unsigned char[]>(bytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.get());
    info->ReplaceIfExists = TRUE;
    info->RootDirectory = nullptr;
    info->FileNameLength = n * sizeof(wchar_t);
    std::wmemcpy(info->FileName, full, n + 1);
    if (!delete_on_close(h_, false)) return last_error();
    for (int attempt = 1;; ++attempt) {
      if (SetFileInformationByHandle(h_, FileRenameInfo, info, static_cast<DWORD>(bytes))) break;
      DWORD err = GetLastError();
      if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || attempt == kRenameTries) {
        delete_on_close(h_, true);
        return static_cast<int>(err);
      }
      Sleep(kRenamePauseMs);
    }
    renamed_ = true;
    unguard_temp_file();
    return 0;
  }

 private:
  std::wstring target_, base_;
  HANDLE h_ = INVALID_HANDLE_VALUE;
  bool renamed_ = false;
};

// Copies all of `in` from its position to `out`; the Windows error of a failure, or 0.
int copy_bytes(HANDLE in, HANDLE out, char* buf) {
  for (;;) {
    std::ptrdiff_t n = sys::read(sys::handle_of(in), buf, kPiece);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(sys::handle_of(out), buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

// Has the folder's entries (the rename) reach the disk where the system allows it.
void flush_folder(const std::wstring& folder) {
  HANDLE h = CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;  // a folder of another's: its entries are the file system's
  FlushFileBuffers(h);
  CloseHandle(h);
}

struct Source {
  sys::Handle fd = sys::kNoHandle;
  ~Source() {
    if (fd != sys::kNoHandle) sys::close(fd);
  }
};

}  // namespace

CopyOutcome replace_from(const std::string& source, const std::string& target, CopyCheck& check,
                         const FileId& keep, FileId& copy) {
  Source in;
  FileId source_id;
  in.fd = open_named(source, OpenFor::reading, FileId{}, source_id);
  if (in.fd == sys::kNoHandle) {
    int code = take_io_error();
    if (code == kFileNotFound) return CopyOutcome::no_source;
    return failed(code, source, kReading);
  }
  sys::FileStatus before;
  if (sys::status(in.fd, before) != 0) return failed(errno, source, kReading);

  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  bool open = true;
  while (open) {
    std::ptrdiff_t n = sys::read(in.fd, buf.get(), kPiece);
    if (n < 0) return failed(errno, source, kReading);
    if (n == 0) break;
    open = check.take(std::string_view(buf.get(), static_cast<std::size_t>(n)));
  }
  if (!open || !check.accept()) return CopyOutcome::not_accepted;

  if (int code = check_replaceable(target); code != 0) return failed(code, target, kBackupCopy);
  std::wstring wide_target = sys::wide_name(target);
  if (keep.known()) {
    FileId at_target;
    sys::Handle t = open_named(target, OpenFor::reading, FileId{}, at_target);
    int code = t == sys::kNoHandle ? take_io_error() : 0;
    if (t != sys::kNoHandle) sys::close(t);
    if (code == 0 && at_target == keep) return failed(kAccessDenied, target, kBackupCopy);
  }

  TempCopy temp(wide_target);
  if (int err = temp.open()) return failed(err, target, kBackupCopy);
  if (sys::seek(in.fd, 0) != 0) return failed(errno, source, kReading);
  if (int err = copy_bytes(sys::native(in.fd), temp.handle(), buf.get())) return failed(err, target, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, made;
  if (sys::status(in.fd, after) != 0) return failed(errno, source, kReading);
  if (!sys::status_of(temp.handle(), made)) return failed(errno, target, kBackupCopy);
  if (after.size != before.size || made.size != before.size || after.modified_ns != before.modified_ns)
    return CopyOutcome::not_accepted;

  if (!FlushFileBuffers(temp.handle())) return failed(last_error(), target, kBackupCopy);
  // The source is closed first: a source name that is the target's (a hard link) would
  // refuse the rename.
  sys::close(in.fd);
  in.fd = sys::kNoHandle;
  if (int err = temp.commit()) return failed(err, target, kBackupCopy);
  FlushFileBuffers(temp.handle());
  flush_folder(folder_of(wide_target));
  copy = id_of(made);
  return CopyOutcome::copied;
}

}  // namespace shell
