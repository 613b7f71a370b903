// A kept copy's new file on Windows: a temporary file of the folder (temp_file_win.h), renamed
// to its name only when that name is free; the rename flushes the folder.
#include "shell/text/new_copy.h"

#include "shell/text/private_access_win.h"
#include "shell/text/sys_win.h"
#include "shell/text/temp_file_win.h"

namespace shell {

const int NewCopy::kNameTaken = ERROR_FILE_EXISTS;

NewCopy::~NewCopy() {
  if (fd_ != sys::kNoHandle) close_temp_file(sys::native(fd_), named_);
}

int NewCopy::open(const std::string& first_name) {
  HANDLE h = create_temp_file(folder_ + "\\." + first_name, temp_);
  if (h == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  fd_ = sys::handle_of(h);
  return 0;
}

// The user's alone, as the folder's list gives it, also in a folder made before it was private.
int NewCopy::keep_private() { return make_private(sys::native(fd_), false); }

int NewCopy::name_if_free(const std::string& name) {
  int err = rename_temp_file(sys::native(fd_), folder_ + "\\" + name, false);
  if (err == ERROR_ALREADY_EXISTS) return kNameTaken;
  named_ = err == 0;
  return err;
}

int NewCopy::sync_folder() { return 0; }  // flushed with the rename (temp_file_win.cpp)

int NewCopy::rename_if_free(sys::Handle, const std::string& folder, const std::string& from, const std::string& to) {
  const std::wstring old_name = sys::wide_name(folder + "\\" + from), new_name = sys::wide_name(folder + "\\" + to);
  // No MOVEFILE_REPLACE_EXISTING: a taken name fails, and nothing is replaced.
  if (MoveFileExW(old_name.c_str(), new_name.c_str(), MOVEFILE_WRITE_THROUGH)) return 0;
  const DWORD err = GetLastError();
  return err == ERROR_ALREADY_EXISTS || err == ERROR_FILE_EXISTS ? kNameTaken : static_cast<int>(err);
}

}  // namespace shell
