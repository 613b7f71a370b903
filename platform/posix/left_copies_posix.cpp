// The cleanup's checks on POSIX systems: a name is taken only from a process that is gone,
// then only a regular file of the user's that it can lock, still at its name when removed.
#include "platform/left_copy_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/sys_posix.h"

namespace shell {

bool left_copy_maker_gone(std::uint64_t pid) {
  if (pid > static_cast<std::uint64_t>(static_cast<pid_t>(~0u >> 1))) return false;  // no process's id
  pid_t id = static_cast<pid_t>(pid);
  return id == ::getpid() || sys::process_gone(id);
}

// A file that nobody holds locked, and still the one locked when its name goes.
void remove_unheld_copy(const std::string& path) {
  int fd = sys::open_path(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  struct stat st;
  bool ours = sys::status(fd, st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
  if (ours && sys::lock(fd, true) == 0) {
    struct stat now;
    if (sys::link_status(path, now) == 0 && now.st_dev == st.st_dev && now.st_ino == st.st_ino) sys::unlink(path);
  }
  sys::close(fd);
}

}  // namespace shell
