// The checks of a named file's open: what the name is before the open, what was opened
// after it, and only then the lock and the truncation.
#include "shell/text/safe_open.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "shell/text/io_failure.h"
#include "shell/text/sys_posix.h"

namespace shell {
namespace {

// A name that keeps changing between the checks and the open is given up after this many tries.
constexpr int kAttempts = 3;

// Links followed in one chain before it is given up, as the system does (ELOOP).
constexpr int kMaxLinks = 40;

std::string folder_of(const std::string& name) {
  std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Records the failure, closes what was opened, and returns -1.
int fail(int code, int fd = -1) {
  if (fd >= 0) sys::close(fd);
  set_io_error(code);
  return -1;
}

// A regular file that another user keeps in a shared sticky folder (world-writable, like
// /tmp) is never written: its owner is neither the user nor the folder's owner.
bool protected_file(const std::string& path, const struct stat& st) {
  if (!S_ISREG(st.st_mode) || st.st_uid == ::geteuid()) return false;
  struct stat folder;
  if (sys::path_status(folder_of(path), folder) != 0) return false;
  bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return shared && folder.st_uid != st.st_uid;
}

// The end of every open, once `got` shows what the descriptor holds: only a regular file is
// kept, never the files refused, nor another's file in a shared sticky folder;
// then the lock, then the truncation. O_NONBLOCK stays set: it changes nothing for a regular
// file, the only kind kept, and clearing it would cost one more system call per open.
int finish(int fd, const struct stat& got, bool writing, const FileId& refuse, const FileId& refuse_too,
           const std::string& path, FileId& opened) {
  if (!S_ISREG(got.st_mode)) return fail(kAccessDenied, fd);
  if ((refuse.known() && id_of(got) == refuse) || (refuse_too.known() && id_of(got) == refuse_too))
    return fail(kAccessDenied, fd);
  if (writing && protected_file(path, got)) return fail(kAccessDenied, fd);
  if (sys::lock(fd, writing) != 0) return fail(errno, fd);
  if (writing && sys::truncate(fd, 0) != 0) return fail(errno, fd);
  opened = id_of(got);
  return fd;
}

// A link under /proc, made by the kernel (such as /proc/self/fd/N).
bool kernel_link(const std::string& path) { return path.starts_with("/proc/"); }

// The name a link's target stands for: a relative target is taken from the link's folder.
std::string resolve(const std::string& link, const std::string& target) {
  if (target.starts_with('/')) return target;
  std::string::size_type slash = link.find_last_of('/');
  return slash == std::string::npos ? target : link.substr(0, slash + 1) + target;
}

// A symbolic link (its own status in `link`) may be followed when it belongs to the user
// running the program or to the owner of the folder that holds it.
bool link_trusted(const std::string& name, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folder;
  return sys::path_status(folder_of(name), folder) == 0 && folder.st_uid == link.st_uid;
}

// Walks the chain of links at `name`: `path` gets the name where it ends, `st` its own status
// and `exists` whether anything is there; the failure code or 0.
int follow_links(const std::string& name, std::string& path, struct stat& st, bool& exists) {
  path = name;
  for (int hop = 0;; ++hop) {
    if (sys::link_status(path, st) != 0) {
      if (errno != ENOENT) return sys::map_open_errno(errno, path);
      exists = false;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      return 0;
    }
    if (hop == kMaxLinks || !link_trusted(path, st)) return kAccessDenied;
    if (kernel_link(path)) {
      // The kernel's own links lead to open descriptors, not to names: they are opened as
      // the kernel resolves them, and what they lead to is what the open must find.
      if (sys::path_status(path, st) != 0) return sys::map_open_errno(errno, path);
      exists = true;
      return 0;
    }
    std::string target;
    if (sys::link_target(path, target) != 0) return errno == ENOENT ? kAccessDenied : sys::map_open_errno(errno, path);
    path = resolve(path, target);
  }
}

}  // namespace

sys::Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
               const FileId& refuse_too) {
  if (name.find('\0') != std::string::npos) return fail(kBadFileName);
  bool writing = how == OpenFor::writing;
  // The usual case first: a name that is no link. Opened with O_NOFOLLOW, the descriptor is
  // what the name held, so nothing checked before the open could have been swapped. A link
  // (ELOOP) or a missing name takes the checked way below.
  int fd = sys::open_path(name, (writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_NOFOLLOW);
  if (fd >= 0) {
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(errno, fd);
    return finish(fd, got, writing, refuse, refuse_too, name, opened);
  }
  if (errno != ELOOP && errno != ENOENT) return fail(sys::map_open_errno(errno, name));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Where the chain of links at the name ends, every link of it trusted: a file, or
    // nothing yet (a link to nothing is created where it leads, when writing).
    std::string path;
    struct stat seen {};
    bool exists = false;
    if (int code = follow_links(name, path, seen, exists); code != 0) return fail(code);
    if (!exists && !writing) return fail(sys::map_open_errno(ENOENT, path));
    if (exists && !S_ISREG(seen.st_mode)) return fail(kAccessDenied);

    // The end of the chain itself is opened, never following a link the walk did not see,
    // never blocking (a FIFO swapped in meanwhile), never truncating before the checks
    // below; a missing file is created only if it is still missing.
    int flags = (writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK;
    if (!kernel_link(path)) flags |= O_NOFOLLOW;
    if (!exists) flags |= O_CREAT | O_EXCL;
    int fd = sys::open_path(path, flags);
    if (fd < 0) {
      bool changed = errno == EEXIST || errno == ELOOP || (errno == ENOENT && exists);
      if (changed) continue;
      return fail(sys::map_open_errno(errno, path));
    }

    // What was opened must be what the walk saw.
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(errno, fd);
    if (exists && id_of(got) != id_of(seen)) {
      sys::close(fd);
      continue;
    }
    return finish(fd, got, writing, refuse, refuse_too, path, opened);
  }
  return fail(kAccessDenied);
}

int check_replaceable(const std::string& name) {
  std::string path;
  struct stat st;
  bool exists = false;
  if (int code = follow_links(name, path, st, exists); code != 0) return code;
  if (!exists) return 0;
  if (!S_ISREG(st.st_mode)) return kAccessDenied;
  // The rename takes the name itself: another's file there, in a shared sticky folder, stays.
  struct stat own;
  if (sys::link_status(name, own) == 0 && protected_file(name, own)) return kAccessDenied;
  return 0;
}

}  // namespace shell
