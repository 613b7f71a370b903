// The kept copy: the held source read through its check, then copied into a new file of the folder
// (temp_file.h, each system's own), synced and given the first free name; then the folder synced.
#include "shell/text/kept_copy.h"

#include <cerrno>
#include <memory>

#include "shell/text/io_failure.h"
#include "platform/temp_file.h"
#include "platform/sys.h"

namespace shell {
namespace {

// Names tried for the copy before giving up.
constexpr int kNames = 1000;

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
  TempFile copy(dir.fd, folder, name_for(1));
  if (int code = copy.open()) return copy_failed(code, first, kBackupCopy);
  if (sys::seek(source.fd, 0) != 0) return copy_failed(errno, first, kBackupCopy);
  sys::FileStatus written;
  if (!copy_unchanged(source, look, copy, first, written)) return CopyOutcome::failed;
  if (int err = copy.keep_private()) return copy_failed(err, first, kBackupCopy);
  if (sys::sync(copy.handle()) != 0) return copy_failed(errno, first, kBackupCopy);

  for (int n = 1;; ++n) {
    if (n > kNames) return copy_failed(TempFile::kNameTaken, first, kBackupCopy);
    std::string name = name_for(n);
    int err = copy.name_if_free(name);
    if (err == 0) {
      made = name;
      break;
    }
    if (err != TempFile::kNameTaken) return copy_failed(err, folder + "/" + name, kBackupCopy);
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
    int err = TempFile::rename_if_free(dir.fd, folder, from, name);
    if (err == 0) {
      made = name;
      return true;
    }
    if (err != TempFile::kNameTaken) {
      copy_failed(err, folder + "/" + from, kWriting);
      return false;
    }
  }
  copy_failed(TempFile::kNameTaken, folder + "/" + name_for(1), kWriting);
  return false;
}

}  // namespace shell
