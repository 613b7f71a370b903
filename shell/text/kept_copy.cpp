// The kept copy: the held source read through its check, then copied into a new file of the folder
// (temp_file.h, each system's own), synced and given the first free name; then the folder synced.
#include "shell/text/kept_copy.h"

#include <cerrno>
#include <memory>

#include "platform/sys.h"
#include "platform/temp_file.h"
#include "shell/text/io_failure.h"

namespace shell {
// Calls `take` on name_for(1), name_for(2) and so on up to kKeptNames, going on only while it
// answers kNameTaken. If the first two are taken and the third is free, returns 0 with `name` set
// to name_for(3); any other error stops the search, with `name` the one that failed.
int take_free_name(const std::function<std::string(int)>& name_for, const std::function<int(const std::string&)>& take,
                   std::string& name) {
  for (int n = 1; n <= kKeptNames; ++n) {
    name = name_for(n);
    int err = take(name);
    if (err != TempFile::kNameTaken) return err;
  }
  // With every name taken, the failure is reported under the first choice, not the last one tried.
  name = name_for(1);
  return TempFile::kNameTaken;
}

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
  // Until a free name is found, failures of the copy are reported under the first choice.
  const std::string first = folder + "/" + name_for(1);
  TempFile copy(dir.fd, folder, name_for(1));
  if (int code = copy.open()) return copy_failed(code, first, kBackupCopy);
  // The check read the source to its end; without this the copy would start there and fail its
  // size comparison.
  if (sys::seek(source.fd, 0) != 0) return copy_failed(errno, first, kBackupCopy);
  sys::FileStatus written;
  if (!copy_unchanged(source, look, copy, first, written)) return CopyOutcome::failed;
  if (int err = copy.keep_private()) return copy_failed(err, first, kBackupCopy);
  // Synced before it is named, so that the name does not reach the disk ahead of the bytes.
  if (sys::sync(copy.handle()) != 0) return copy_failed(errno, first, kBackupCopy);

  std::string name;
  if (int err = take_free_name(name_for, [&](const std::string& n) { return copy.name_if_free(n); }, name))
    return copy_failed(err, folder + "/" + name, kBackupCopy);
  // Set before the folder is synced: if that fails, the outcome is failed but `made` still names
  // the copy.
  made = name;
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
  std::string name;
  auto rename_to = [&](const std::string& to) { return TempFile::rename_if_free(dir.fd, folder, from, to); };
  if (int err = take_free_name(name_for, rename_to, name)) {
    // With no free name the message gives the wanted name; otherwise it gives the file that could
    // not be renamed.
    copy_failed(err, folder + "/" + (err == TempFile::kNameTaken ? name : from), kWriting);
    return false;
  }
  made = name;
  return true;
}

}  // namespace shell
