// The cleanup of left files on POSIX systems: a name is taken only from a process that is gone,
// then only a regular file of the user's that it can lock, still at its name when removed.
#include "shell/text/left_copies.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "shell/text/sys_posix.h"

namespace shell {
namespace {

// True when the process `pid` cannot be running a copy now: none has that id, or it is this
// one, which made none before the cleanup.
bool maker_gone(std::uint64_t pid) {
  if (pid > static_cast<std::uint64_t>(static_cast<pid_t>(~0u >> 1))) return false;  // no process's id
  pid_t id = static_cast<pid_t>(pid);
  return id == ::getpid() || sys::process_gone(id);
}

// True when `name` is one of `kinds`' names, made by a process that is gone.
bool left_by_a_gone_run(std::string_view name, std::initializer_list<LeftName> kinds) {
  for (const LeftName& kind : kinds) {
    std::optional<TempNameParts> parts = read_temp_name(name, kind.form);
    if (parts && kind.own_stem(parts->stem)) return maker_gone(parts->pid);
  }
  return false;
}

// Removes the file at `path` when it is a regular file of the user's that nobody holds locked
// and that is still the one locked when its name goes.
void remove_unheld(const std::string& path) {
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

}  // namespace

void remove_left_copies(const std::string& folder, std::initializer_list<LeftName> kinds, std::string_view prefix) {
  std::vector<std::string> names;
  if (sys::names_in(folder, std::string(prefix), names) != 0) return;
  for (const std::string& name : names)
    if (left_by_a_gone_run(name, kinds)) remove_unheld(folder == "." ? name : folder + "/" + name);
}

}  // namespace shell
