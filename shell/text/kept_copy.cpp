// The kept copy: the held source read through its check, then copied into a new file of the folder
// (new_copy.h, each system's own), synced and given the first free name; then the folder synced.
#include "shell/text/kept_copy.h"

#include <cerrno>
#include <memory>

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

}  // namespace

CopyOutcome keep_new_copy(const Held& source, const std::string& folder, const std::function<std::string(int)>& name_for,
                          CopyCheck& check, std::string& made) {
  sys::FileStatus look;
  bool accepted = false;
  if (!read_through(source, check, look, accepted)) return CopyOutcome::failed;
  if (!accepted) return CopyOutcome::not_accepted;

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
  if (int err = copy_all(source.fd, copy.handle())) return copy_failed(err, first, kBackupCopy);
  // Kept only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, written;
  if (sys::status(source.fd, after) != 0) return copy_failed(errno, source.name, kReading);
  if (sys::status(copy.handle(), written) != 0) return copy_failed(errno, first, kBackupCopy);
  if (after.size != look.size || after.modified_ns != look.modified_ns || written.size != look.size)
    return copy_failed(kChangedWhileCopied, source.name, kBackupCopy);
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

bool rename_kept_copy(const std::string& folder, const std::string& from, const std::function<std::string(int)>& name_for,
                      std::string& made) {
  ScopedHandle dir;
  FileId folder_id;
  dir.fd = open_folder(folder, folder_id);
  if (dir.fd == sys::kNoHandle) {
    note_io_file(folder, kWriting);
    return false;
  }
  for (int n = 1; n <= kNames; ++n) {
    std::string name = name_for(n);
    int err = NewCopy::rename_if_free(dir.fd, folder, from, name);
    if (err == 0) {
      made = name;
      return true;
    }
    if (err != NewCopy::kNameTaken) {
      copy_failed(err, folder + "/" + from, kWriting);
      return false;
    }
  }
  copy_failed(NewCopy::kNameTaken, folder + "/" + name_for(1), kWriting);
  return false;
}

}  // namespace shell
