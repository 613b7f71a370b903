// The kept copy: the source read through its check, then copied into a new file of the folder
// (new_copy.h, each system's own), synced and given the first free name; then the folder synced.
#include "shell/text/kept_copy.h"

#include <cerrno>
#include <memory>

#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/new_copy.h"
#include "shell/text/sys.h"

namespace shell {
namespace {

constexpr std::size_t kPiece = 1 << 16;
// Names tried for the copy before giving up.
constexpr int kNames = 1000;

// Copies `in` from its start to `out`; the error of a failure, or 0.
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

// Whether the file of status `now` is as `look` saw it when it was checked.
bool unchanged(const FileLook& look, const sys::FileStatus& now) {
  return now.size == look.size && now.modified_ns == look.changed_ns;
}

}  // namespace

CopyOutcome keep_new_copy(const std::string& source, const FileId& expected, const std::string& folder,
                          const std::function<std::string(int)>& name_for, CopyCheck& check, std::string& made) {
  FileLook look;
  ScopedHandle in;
  in.fd = look_at_file_open(source, check, look);
  if (in.fd == sys::kNoHandle) return CopyOutcome::failed;
  if (!look.accepted) return CopyOutcome::not_accepted;
  if (expected.known() && look.id != expected) return copy_failed(kAccessDenied, source, kReading);

  ScopedHandle dir;
  FileId folder_id;
  dir.fd = open_folder(folder, folder_id);
  if (dir.fd == sys::kNoHandle) {
    note_io_file(folder, kBackupCopy);
    return CopyOutcome::failed;
  }
  const std::string first = folder + "/" + name_for(1);
  NewCopy copy(dir.fd, folder);
  if (int code = copy.open(name_for(1))) return copy_failed(code, first, kBackupCopy);
  if (int err = copy_all(in.fd, copy.handle())) return copy_failed(err, first, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, written;
  if (sys::status(in.fd, after) != 0) return copy_failed(errno, source, kReading);
  if (sys::status(copy.handle(), written) != 0) return copy_failed(errno, first, kBackupCopy);
  if (!unchanged(look, after) || written.size != look.size) return CopyOutcome::not_accepted;
  if (int err = copy.keep_private()) return copy_failed(err, first, kBackupCopy);
  if (sys::sync(copy.handle()) != 0) return copy_failed(errno, first, kBackupCopy);

  for (int n = 1;; ++n) {
    if (n > kNames) return copy_failed(NewCopy::kNameTaken, first, kBackupCopy);
    std::string name = name_for(n);
    int err = copy.name_if_free(name);
    if (err == 0) {
      made = name;
      break;
    }
    if (err != NewCopy::kNameTaken) return copy_failed(err, folder + "/" + name, kBackupCopy);
  }
  if (int err = copy.sync_folder()) return copy_failed(err, folder, kBackupCopy);
  return CopyOutcome::copied;
}

}  // namespace shell
