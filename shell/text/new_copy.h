// A kept copy's new file, each system's own (new_copy_posix.cpp, new_copy_win.cpp): made in
// the folder open as `dir` where nobody else can take it, then given the first free name
// asked for, never over a file there; removed when it gets none.
#pragma once

#include <string>

#include "shell/text/sys.h"

namespace shell {

// The failures below are the system's own error numbers (0 for none), as errno is (sys.h).
class NewCopy {
 public:
  // The error of a name that is taken (EEXIST, or Windows' ERROR_FILE_EXISTS).
  static const int kNameTaken;

  NewCopy(sys::Handle dir, std::string folder) : dir_(dir), folder_(std::move(folder)) {}
  // Closes the file and removes it, unless it was named.
  ~NewCopy();
  NewCopy(const NewCopy&) = delete;
  NewCopy& operator=(const NewCopy&) = delete;

  // Creates the file, for a copy to be named `first_name` (a temporary name is made from it
  // where the file needs one); a text layer code.
  int open(const std::string& first_name);
  sys::Handle handle() const { return fd_; }

  // Makes the file readable by the user alone (mode 0600 on POSIX systems; on Windows the
  // folder's access list decides).
  int keep_private();

  // Gives the complete, synced file the name `name` in the folder when it is free;
  // kNameTaken when it is not.
  int name_if_free(const std::string& name);

  // Has the folder's entries (the new name) reach the disk.
  int sync_folder();

  // Renames the file `from` of the folder open as `dir` (named `folder`) to `to` when that name
  // is free, in one step where the file system can; kNameTaken when it is not. The folder's
  // entries reach the disk.
  static int rename_if_free(sys::Handle dir, const std::string& folder, const std::string& from, const std::string& to);

 private:
  sys::Handle dir_;
  std::string folder_, temp_;
  sys::Handle fd_ = sys::kNoHandle;
  bool named_ = false;
};

}  // namespace shell
