// The kept copy on Windows: the source read through its check, copied into a temporary file
// of the folder (temp_file_win.h), flushed, then renamed to the first free name, replacing
// nothing; the folder flushed.
#include "shell/text/kept_copy.h"

#include <memory>

#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys_win.h"
#include "shell/text/temp_file_win.h"

namespace shell {
namespace {

constexpr std::size_t kPiece = 1 << 16;
// Names tried for the copy before giving up.
constexpr int kNames = 1000;

// A handle closed at the end of its scope.
struct Closed {
  sys::Handle fd = sys::kNoHandle;
  ~Closed() {
    if (fd != sys::kNoHandle) sys::close(fd);
  }
};

// The temporary file, deleted unless it was renamed.
struct Temp {
  HANDLE h = INVALID_HANDLE_VALUE;
  bool renamed = false;
  ~Temp() {
    if (h != INVALID_HANDLE_VALUE) close_temp_file(h, renamed);
  }
};

CopyOutcome failed(int code, const std::string& name, const char* action) {
  set_io_error(code);
  note_io_file(name, action);
  return CopyOutcome::failed;
}

int copy_all(sys::Handle in, sys::Handle out) {
  if (sys::seek(in, 0) != 0) return errno;
  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  for (;;) {
    std::ptrdiff_t n = sys::read(in, buf.get(), kPiece);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(out, buf.get(), static_cast<std::size_t>(n)) != 0) return errno;
  }
}

}  // namespace

CopyOutcome keep_new_copy(const std::string& source, const FileId& expected, const std::string& folder,
                          const std::function<std::string(int)>& name_for, CopyCheck& check, std::string& made) {
  FileLook look;
  Closed in;
  in.fd = look_at_file_open(source, check, look);
  if (in.fd == sys::kNoHandle) return CopyOutcome::failed;
  if (!look.accepted) return CopyOutcome::not_accepted;
  if (expected.known() && look.id != expected) return failed(kAccessDenied, source, kReading);

  Closed dir;
  FileId folder_id;
  dir.fd = open_folder(folder, folder_id);
  if (dir.fd == sys::kNoHandle) {
    note_io_file(folder, kBackupCopy);
    return CopyOutcome::failed;
  }
  const std::string first = folder + "\\" + name_for(1);
  Temp temp;
  std::string temp_name;
  temp.h = create_temp_file(folder + "\\." + name_for(1), temp_name);
  if (temp.h == INVALID_HANDLE_VALUE) return failed(static_cast<int>(GetLastError()), first, kBackupCopy);
  sys::Handle copy = sys::handle_of(temp.h);
  if (int err = copy_all(in.fd, copy)) return failed(err, first, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, written;
  if (sys::status(in.fd, after) != 0) return failed(errno, source, kReading);
  if (sys::status(copy, written) != 0) return failed(errno, first, kBackupCopy);
  if (after.size != look.size || after.modified_ns != look.changed_ns || written.size != look.size)
    return CopyOutcome::not_accepted;
  if (sys::sync(copy) != 0) return failed(errno, first, kBackupCopy);

  for (int n = 1;; ++n) {
    if (n > kNames) return failed(ERROR_FILE_EXISTS, first, kBackupCopy);
    std::string name = name_for(n);
    int err = rename_temp_file(temp.h, folder + "\\" + name, false);  // never over a file there
    if (err == 0) {
      made = name;
      temp.renamed = true;
      return CopyOutcome::copied;
    }
    if (err != ERROR_ALREADY_EXISTS && err != ERROR_FILE_EXISTS) return failed(err, folder + "\\" + name, kBackupCopy);
  }
}

}  // namespace shell
