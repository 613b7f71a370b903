// The seam's operations on names on POSIX systems: new files, their names given and removed,
// folders made and entered, through the wrappers of sys_posix.h and so through its call table.
#include <cerrno>
#include <fcntl.h>

#include "platform/posix/sys_posix.h"

namespace shell::sys {
namespace {

// The folder that a name is in: its descriptor, or the current folder's mark.
int folder_at(Handle dir) { return dir == kNoHandle ? AT_FDCWD : static_cast<int>(dir); }

}  // namespace

Handle os::create_file(Handle dir, const std::string& name, NewFile kind, bool user_alone) {
  const mode_t mode = user_alone ? 0600 : 0666;
  // O_EXCL: a name that is taken, by a link too, fails with EEXIST.
  const int flags = kind == NewFile::unnamed ? O_TMPFILE | O_WRONLY : O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  int fd = dir == kNoHandle ? open_path(name, flags, mode) : open_at(static_cast<int>(dir), name, flags, mode);
  return fd < 0 ? kNoHandle : fd;
}

int os::name_file(Handle file, Handle dir, const std::string& from, const std::string& to, bool replace) {
  const int at = folder_at(dir);
  if (from.empty()) {
    if (replace) {  // a link never replaces a file
      errno = EINVAL;
      return -1;
    }
    return link_open_file_in(static_cast<int>(file), at, to);
  }
  return replace ? rename_in(at, from, to) : rename_new_in(at, from, to);
}

int os::remove_name(Handle dir, const std::string& name) {
  return dir == kNoHandle ? unlink(name) : unlink_in(static_cast<int>(dir), name);
}

int os::make_folder(Handle dir, const std::string& name) { return make_folder_at(folder_at(dir), name, 0700); }

int os::enter_folder(Handle folder, const std::string&) { return sys::enter_folder(static_cast<int>(folder)); }

}  // namespace shell::sys
