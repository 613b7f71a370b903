// The checks of a named file's open: what the name is before the open, what was opened
// after it, and only then the lock and the truncation.
#include "shell/text/safe_open.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "shell/text/io_failure.h"
#include "shell/text/sys.h"

namespace shell {
namespace {

// A name that keeps changing between the checks and the open is given up after this many tries.
constexpr int kAttempts = 3;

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

// A new file of our own: O_EXCL never follows a link and never opens what exists.
int create_new(const std::string& name, FileId& opened) {
  int fd = sys::open_path(name, O_WRONLY | O_CREAT | O_EXCL);
  if (fd < 0) return fail(errno == EEXIST ? EEXIST : sys::map_open_errno(errno, name));
  struct stat got;
  if (sys::status(fd, got) != 0 || sys::lock(fd, true) != 0) {
    int err = errno;
    sys::close(fd);
    sys::unlink(name);  // ours, just created: nothing is left behind
    return fail(err);
  }
  opened = id_of(got);
  return fd;
}

// The end of every open, once `got` shows what the descriptor holds: only a regular file is
// kept, never the file `refuse` when writing; then the lock, then the truncation. O_NONBLOCK
// stays set: it changes nothing for a regular file, the only kind kept, and clearing it
// would cost one more system call per open.
int finish(int fd, const struct stat& got, bool writing, const FileId& refuse, FileId& opened) {
  if (!S_ISREG(got.st_mode)) return fail(kAccessDenied, fd);
  if (writing && refuse.known() && id_of(got) == refuse) return fail(kAccessDenied, fd);
  if (sys::lock(fd, writing) != 0) return fail(errno, fd);
  if (writing && sys::truncate(fd, 0) != 0) return fail(errno, fd);
  opened = id_of(got);
  return fd;
}

}  // namespace

bool link_trusted(const std::string& name, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folder;
  return sys::path_status(folder_of(name), folder) == 0 && folder.st_uid == link.st_uid;
}

int open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened) {
  if (name.find('\0') != std::string::npos) return fail(kBadFileName);
  if (how == OpenFor::creating) return create_new(name, opened);
  bool writing = how == OpenFor::writing;
  // The usual case first: a name that is no link. Opened with O_NOFOLLOW, the descriptor is
  // what the name held, so nothing checked before the open could have been swapped. A link
  // (ELOOP) or a missing name takes the checked way below.
  int fd = sys::open_path(name, (writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK | O_NOFOLLOW);
  if (fd >= 0) {
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(errno, fd);
    return finish(fd, got, writing, refuse, opened);
  }
  if (errno != ELOOP && errno != ENOENT) return fail(sys::map_open_errno(errno, name));
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // What the name is now: missing, a regular file, or a trusted link and what it leads to.
    struct stat seen {}, link {};
    bool is_link = false, exists = true;
    if (sys::link_status(name, seen) != 0) {
      if (errno != ENOENT || !writing) return fail(sys::map_open_errno(errno, name));
      exists = false;
    } else if (S_ISLNK(seen.st_mode)) {
      if (!link_trusted(name, seen)) return fail(kAccessDenied);
      is_link = true;
      link = seen;
      if (sys::path_status(name, seen) != 0) {
        if (errno != ENOENT || !writing) return fail(sys::map_open_errno(errno, name));
        exists = false;  // a trusted link to nothing yet: the file is created where it leads
      }
    }
    if (exists && !S_ISREG(seen.st_mode)) return fail(kAccessDenied);

    // Never blocks (a FIFO swapped in meanwhile), never follows a link the checks did not
    // see, never truncates before the checks below; a missing name is created only if it
    // is still missing.
    int flags = (writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK;
    if (!is_link) flags |= O_NOFOLLOW;
    if (!exists) flags |= is_link ? O_CREAT : O_CREAT | O_EXCL;
    int fd = sys::open_path(name, flags);
    if (fd < 0) {
      bool changed = errno == EEXIST || (errno == ELOOP && !is_link) || (errno == ENOENT && exists);
      if (changed) continue;
      return fail(sys::map_open_errno(errno, name));
    }

    // What was opened must be what the checks saw, and the link still the one checked.
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(errno, fd);
    bool same = !exists || id_of(got) == id_of(seen);
    if (same && is_link) {
      struct stat again;
      same = sys::link_status(name, again) == 0 && S_ISLNK(again.st_mode) && id_of(again) == id_of(link) &&
             again.st_uid == link.st_uid;
    }
    if (!same) {
      sys::close(fd);
      continue;
    }
    return finish(fd, got, writing, refuse, opened);
  }
  return fail(kAccessDenied);
}

int check_replaceable(const std::string& name) {
  struct stat st;
  if (sys::link_status(name, st) != 0) return errno == ENOENT ? 0 : sys::map_open_errno(errno, name);
  if (S_ISLNK(st.st_mode)) return link_trusted(name, st) ? 0 : kAccessDenied;
  return S_ISREG(st.st_mode) ? 0 : kAccessDenied;
}

}  // namespace shell
