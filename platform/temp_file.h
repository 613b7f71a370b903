// The one temporary file (temp_file.cpp; each system's own steps in temp_file_posix.cpp and
// temp_file_win.cpp): made beside its target, written, synced, committed or discarded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/safe_open.h"
#include "platform/sys.h"
#include "platform/temp_names.h"

namespace shell {

// A file written whole before it takes a name, where no cleanup or other run can take it, and
// discarded when it is destroyed uncommitted (also by a signal or a console event that ends
// the program). The failures below are the system's own error numbers (0 for none), as errno
// is (sys.h), unless said otherwise.
class TempFile {
 public:
  // The error of a name that is taken (EEXIST, or Windows' ERROR_FILE_EXISTS).
  static const int kNameTaken;

  // A file for the name `target`, made in its folder.
  explicit TempFile(std::string target) : target_(std::move(target)) {}
  // A file for the name `first_name` of the folder open as `dir` (named `folder`), made there;
  // where it needs a name first, one of `form` for the hidden stem of `first_name`.
  TempFile(sys::Handle dir, std::string folder, std::string first_name, const TempNameForm& form = kCopyTemp)
      : target_(std::move(first_name)), folder_(std::move(folder)), dir_(dir), form_(form) {}
  // Closes the file and removes it, unless it was committed.
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // The identity of the file at the name `target` itself, not following a link there.
  static sys::FileId identity_of_name(const std::string& target);

  // Creates the file, kept from everyone else until it is committed; 0 or the failure. It is
  // readable by the user alone until it is given other bits, unless `user_alone` is false
  // (then it has the bits that a new file of the user's gets).
  int open(bool user_alone = true);
  sys::Handle handle() const { return fd_; }

  // Copies all of `in` from its position into the file, through `buf` of `size` bytes where
  // the system offers no faster way.
  int fill_from(sys::Handle in, char* buf, std::size_t size);

  // Gives the file what the source open as `source` has of its own beyond its bytes (its
  // permission bits and group on POSIX systems, its access list on Windows).
  int take_bits_of(sys::Handle source);

  // Makes the file readable by the user alone (mode 0600 on POSIX systems; on Windows the
  // folder's access list decides).
  int keep_private();

  // Gives the file `modified_ns` (sys::FileStatus::modified_ns) as its time of last change.
  int take_time(std::int64_t modified_ns);

  // Renames the complete, synced file over the target and has the rename reach the disk.
  int commit();

  // Gives the complete, synced file the name `name` (in its folder, for a file made in an open
  // folder) when that name is free; kNameTaken when it is not. sync_folder() follows.
  int name_if_free(const std::string& name);

  // Has the folder's entries (the new name) reach the disk.
  int sync_folder();

  // Renames the file `from` of the folder open as `dir` (named `folder`) to `to` when that name
  // is free, in one step where the file system can; kNameTaken when it is not. The folder's
  // entries reach the disk.
  static int rename_if_free(sys::Handle dir, const std::string& folder, const std::string& from, const std::string& to);

 private:
  bool in_folder() const { return dir_ != sys::kNoHandle; }

  std::string target_, folder_, temp_;
  sys::Handle dir_ = sys::kNoHandle;
  TempNameForm form_ = kCopyTemp;
  sys::Handle fd_ = sys::kNoHandle;
  bool committed_ = false;
};

}  // namespace shell
