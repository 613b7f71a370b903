// The checks of a named file's open: every part of the name walked one at a time, each link
// on the way checked, what was opened compared with what was seen, and only then the lock
// and the truncation.
#include "platform/safe_open.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include "platform/posix/sys_posix.h"

namespace shell::sys {
namespace {

// A name that keeps changing between the checks and the open is given up after this many tries.
constexpr int kAttempts = 3;

// Links followed in one name before it is given up, as the system does (ELOOP).
constexpr int kMaxLinks = 40;

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Records the failure (the first of an open), closes what was opened, and returns -1.
int fail(OpenFailure& failure, int code, int fd = -1) {
  if (fd >= 0) sys::close(fd);
  if (failure.code == 0) failure.code = code;
  return -1;
}

// The status of the folder `dir` (AT_FDCWD: the current one).
int folder_status(int dir, struct stat& st) { return dir == AT_FDCWD ? sys::path_status(".", st) : sys::status(dir, st); }

// A regular file or a folder that another user keeps in a shared sticky folder (world-writable,
// like /tmp) is never written: its owner is neither the user nor the folder's owner.
bool protected_file(int dir, const struct stat& st) {
  if ((!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) || st.st_uid == ::geteuid()) return false;
  struct stat folder;
  if (folder_status(dir, folder) != 0) return false;
  bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
  return shared && folder.st_uid != st.st_uid;
}

// A symbolic link (its own status in `link`) in the folder `dir` may be followed when it
// belongs to the user running the program or to the owner of that folder.
bool link_trusted(int dir, const struct stat& link) {
  if (link.st_uid == ::geteuid()) return true;
  struct stat folder;
  return folder_status(dir, folder) == 0 && folder.st_uid == link.st_uid;
}

// A link in a folder under /proc, made by the kernel (such as /proc/self/fd/N).
bool kernel_link(const std::string& folder) { return folder.starts_with("/proc/"); }

// True when `path` is absolute and canonical: no empty, "." or ".." part, no slash at the end.
bool canonical(const std::string& path) {
  if (path.size() < 2 || path[0] != '/' || path.back() == '/') return false;
  // Each part starts after a slash: neither empty, nor "." nor "..".
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] != '/') continue;
    std::size_t n = path.find('/', i + 1);
    std::size_t len = (n == std::string::npos ? path.size() : n) - i - 1;
    if (len == 0 || (path[i + 1] == '.' && (len == 1 || (len == 2 && path[i + 2] == '.')))) return false;
    if (n == std::string::npos) break;
    i = n - 1;
  }
  return true;
}

// Opens the canonical absolute `path` with `flags` (O_NOFOLLOW among them) in one call, and
// keeps the descriptor only when the kernel shows the file at that very path: then no link
// was followed on the way, and there is nothing to walk. -1 otherwise (nothing is recorded).
int open_without_links(const std::string& path, int flags) {
  int fd = sys::open_path(path, flags);
  if (fd < 0 || sys::opened_at(fd, path)) return fd;
  sys::close(fd);
  return -1;
}

// Where the walk of a name ended: the folder that holds its last part, open, and that part.
struct Walk {
  int dir = AT_FDCWD;    // the folder reached (ours to close when it is not the current one)
  std::string last;      // the last part, a name in `dir`
  std::string path;      // the folders walked, links replaced by their targets, ".." applied
  struct stat st {};     // the last part's own status, when it exists
  bool exists = false;
  bool no_folder = false;  // a folder of the name (a link's target on the way) is missing
  bool kernel = false;   // the last part is a kernel's link, opened as the kernel resolves it
  int fd = -1;           // the file itself, when a link's target was opened in one call

  Walk() = default;
  Walk(const Walk&) = delete;
  Walk& operator=(const Walk&) = delete;
  ~Walk() {
    enter(AT_FDCWD);
    if (fd >= 0) sys::close(fd);
  }
  void enter(int fd) {
    if (dir >= 0) sys::close(dir);
    dir = fd;
  }
  // Records the folder `part` just entered: ".." takes the last folder off the path, as the
  // open took the walk to its parent, so that the path never says /proc where it is not.
  void descend(const std::string& part) {
    if (part != "..") {
      path.append(part).append(1, '/');
    } else if (path.size() > 1) {
      std::string::size_type slash = path.find_last_of('/', path.size() - 2);
      path.erase(slash == std::string::npos ? 0 : slash + 1);
    }
  }
};

// Walks `name` one part at a time, never letting the system follow a link: each link met,
// as a folder or at the end, must pass the owner rule and is followed here, 40 at most.
// Fills `w`; the failure code or 0. With `flags` (an open's, or 0), the target of a link at
// the end is first opened in one call when it is a path without links (open_without_links()).
int walk(const std::string& name, Walk& w, int flags = 0) {
  std::string rest = name;  // the parts still to walk, between slashes
  std::string part;
  int links = 0;
  // A name, or a link's target, from the root starts over from it.
  auto from_root = [&](const std::string& text) {
    if (!text.starts_with('/')) return 0;
    int root = sys::open_path("/", O_PATH | O_DIRECTORY);
    if (root < 0) return sys::open_failure_code(errno, "/");
    w.enter(root);
    w.path.assign(1, '/');
    return 0;
  };
  if (int code = from_root(name)) return code;
  for (;;) {
    std::string::size_type slash = rest.find('/');
    bool last = slash == std::string::npos;
    part.assign(rest, 0, slash);
    rest.erase(0, last ? rest.size() : slash + 1);
    // An empty part or "." stays in the folder; a name that ends with one names its folder.
    if (part.empty() || part == ".") {
      if (!last) continue;
      part.assign(1, '.');
    }
    int fd = sys::open_at(w.dir, part, O_PATH | O_NOFOLLOW);
    if (fd < 0) {
      if (errno != ENOENT) return sys::open_failure_code(errno, part);
      if (!last) {
        w.no_folder = true;  // a folder of the name is missing
        return kBadFileName;
      }
      w.last = part;
      w.exists = false;
      return 0;
    }
    struct stat st;
    if (sys::status(fd, st) != 0) {
      int err = errno;
      sys::close(fd);
      return err;
    }
    if (S_ISLNK(st.st_mode)) {
      if (++links > kMaxLinks || !link_trusted(w.dir, st)) {
        sys::close(fd);
        return kAccessDenied;
      }
      if (last && kernel_link(w.path)) {
        // The kernel's own links lead to open descriptors, not to names: they are opened as
        // the kernel resolves them, and what they lead to is what the open must find.
        sys::close(fd);
        fd = sys::open_at(w.dir, part, O_PATH);
        if (fd < 0) return sys::open_failure_code(errno, part);
        int err = sys::status(fd, st) == 0 ? 0 : errno;
        sys::close(fd);
        if (err != 0) return err;
        w.last = part;
        w.st = st;
        w.exists = w.kernel = true;
        return 0;
      }
      std::string target;
      int err = sys::link_target(fd, target) == 0 ? 0 : errno;
      sys::close(fd);
      if (err != 0) return sys::open_failure_code(err, part);
      if (target.empty()) return kFileNotFound;
      if (last && flags != 0 && canonical(target)) {
        w.fd = open_without_links(target, flags);
        if (w.fd >= 0) return 0;
      }
      if (!last) target.append(1, '/').append(rest);
      rest = std::move(target);
      if (int code = from_root(rest)) return code;
      continue;
    }
    if (last) {
      sys::close(fd);
      w.last = part;
      w.st = st;
      w.exists = true;
      return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
      sys::close(fd);
      return kBadFileName;
    }
    w.enter(fd);
    w.descend(part);
  }
}

// The end of every open, once `got` shows what the descriptor holds: only a regular file is
// kept, never the files refused, nor another's file in a shared sticky folder (the folder
// `dir`); then the lock, then the truncation. O_NONBLOCK stays set: it changes nothing for a
// regular file, the only kind kept, and clearing it would cost one more system call per open.
int finish(int fd, const struct stat& got, OpenFor how, const FileId& refuse, const FileId& refuse_too, int dir,
           FileId& opened, OpenFailure& failure) {
  const bool writing = how != OpenFor::reading;
  if (!S_ISREG(got.st_mode)) return fail(failure, kAccessDenied, fd);
  if ((refuse.known() && id_of(got) == refuse) || (refuse_too.known() && id_of(got) == refuse_too))
    return fail(failure, kAccessDenied, fd);
  if (writing && protected_file(dir, got)) return fail(failure, kAccessDenied, fd);
  if (sys::lock(fd, writing) != 0) {
    // Busy: the code stays the system's, and the line naming the file says who holds it.
    bool busy = errno == EWOULDBLOCK;
    fail(failure, errno, fd);
    if (busy) failure.cause = writing ? OpenCause::held_by_others : OpenCause::held_by_writer;
    return -1;
  }
  if (how == OpenFor::writing && sys::truncate(fd, 0) != 0) return fail(failure, errno, fd);
  opened = id_of(got);
  return fd;
}

}  // namespace

Handle open_named(const std::string& name, OpenFor how, const FileId& refuse, FileId& opened,
                  const FileId& refuse_too, OpenFailure& failure) {
  if (name.find('\0') != std::string::npos) return fail(failure, kBadFileName);
  if (name.empty()) return fail(failure, kFileNotFound);
  bool writing = how != OpenFor::reading;
  int mode = (how == OpenFor::writing ? O_WRONLY : how == OpenFor::holding ? O_RDWR : O_RDONLY) | O_NONBLOCK;
  // The usual case first: a name of the current folder that is no link. Opened with
  // O_NOFOLLOW, the descriptor is what the name held, so nothing checked before the open
  // could have been swapped. A link (ELOOP), a missing name, or a name with folders takes
  // the walk below.
  if (name.find('/') == std::string::npos) {
    int fd = sys::open_path(name, mode | O_NOFOLLOW);
    if (fd >= 0) {
      struct stat got;
      if (sys::status(fd, got) != 0) return fail(failure, errno, fd);
      return finish(fd, got, how, refuse, refuse_too, AT_FDCWD, opened, failure);
    }
    if (errno != ELOOP && errno != ENOENT) return fail(failure, sys::open_failure_code(errno, name));
  }
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // Where the name leads, every link on the way trusted: a file, or nothing yet (a link
    // to nothing is created where it leads, when writing).
    Walk w;
    if (int code = walk(name, w, mode | O_NOFOLLOW); code != 0) return fail(failure, code);
    if (w.fd >= 0) {
      // Opened in one call, through no link. Another's file, which a write must look at in
      // its folder, takes the walk instead.
      struct stat got;
      if (sys::status(w.fd, got) != 0) return fail(failure, errno);
      if (!writing || got.st_uid == ::geteuid())
        return finish(std::exchange(w.fd, -1), got, how, refuse, refuse_too, AT_FDCWD, opened, failure);
      sys::close(std::exchange(w.fd, -1));
      Walk again;
      if (int code = walk(name, again); code != 0) return fail(failure, code);
      w.enter(std::exchange(again.dir, AT_FDCWD));
      w.last = again.last;
      w.st = again.st;
      w.exists = again.exists;
      w.kernel = again.kernel;
    }
    if (!w.exists && !writing) return fail(failure, kFileNotFound);
    if (w.exists && !S_ISREG(w.st.st_mode)) return fail(failure, kAccessDenied);

    // The last part itself is opened in the folder walked, never following a link the walk
    // did not see, never blocking (a FIFO swapped in meanwhile), never truncating before the
    // checks below; a missing file is created only if it is still missing.
    int flags = mode;
    if (!w.kernel) flags |= O_NOFOLLOW;
    if (!w.exists) flags |= O_CREAT | O_EXCL;
    int fd = sys::open_at(w.dir, w.last, flags);
    if (fd < 0) {
      bool changed = errno == EEXIST || errno == ELOOP || (errno == ENOENT && w.exists);
      if (changed) continue;
      return fail(failure, sys::open_failure_code(errno, w.last));
    }

    // What was opened must be what the walk saw.
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(failure, errno, fd);
    if (w.exists && id_of(got) != id_of(w.st)) {
      sys::close(fd);
      continue;
    }
    return finish(fd, got, how, refuse, refuse_too, w.dir, opened, failure);
  }
  return fail(failure, kAccessDenied);
}

Handle open_folder(const std::string& name, FileId& opened, OpenFailure& failure) {
  if (name.find('\0') != std::string::npos) return fail(failure, kBadFileName);
  if (name.empty()) return fail(failure, kFileNotFound);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Walk w;
    if (int code = walk(name, w); code != 0) return fail(failure, code);
    if (!w.exists) {
      // Made in the folder the walk reached, then walked again: what the name holds now is opened.
      const Handle here = w.dir == AT_FDCWD ? kNoHandle : w.dir;
      if (sys::make_folder(here, w.last) != 0 && errno != EEXIST)
        return fail(failure, sys::open_failure_code(errno, w.last));
      continue;
    }
    if (!S_ISDIR(w.st.st_mode)) return fail(failure, kAccessDenied);
    int flags = O_RDONLY | O_DIRECTORY;
    if (!w.kernel) flags |= O_NOFOLLOW;
    int fd = sys::open_at(w.dir, w.last, flags);
    if (fd < 0) {
      if (errno == ELOOP || errno == ENOENT || errno == ENOTDIR) continue;  // changed meanwhile
      return fail(failure, sys::open_failure_code(errno, w.last));
    }
    struct stat got;
    if (sys::status(fd, got) != 0) return fail(failure, errno, fd);
    if (id_of(got) != id_of(w.st)) {
      sys::close(fd);
      continue;
    }
    if (protected_file(w.dir, got)) return fail(failure, kAccessDenied, fd);
    opened = id_of(got);
    return fd;
  }
  return fail(failure, kAccessDenied);
}

FileId identity_at(const std::string& name) {
  struct stat st;
  return sys::path_status(name, st) == 0 ? id_of(st) : FileId{};
}

int check_replaceable(const std::string& name) {
  if (name.empty()) return 0;
  Walk w;
  // Trusted links to a missing folder lead to nothing: the rename replaces the first link.
  if (int code = walk(name, w); code != 0) return w.no_folder ? 0 : code;
  if (!w.exists) return 0;
  if (!S_ISREG(w.st.st_mode)) return kAccessDenied;
  // The rename takes the name itself: another's file there, in a shared sticky folder, stays.
  struct stat own;
  if (sys::link_status(name, own) != 0) return 0;
  int dir = AT_FDCWD;
  if (name.find('/') != std::string::npos) {
    dir = sys::open_path(sys::folder_of(name), O_PATH | O_DIRECTORY);
    if (dir < 0) return 0;
  }
  bool kept = protected_file(dir, own);
  if (dir >= 0) sys::close(dir);
  return kept ? kAccessDenied : 0;
}

}  // namespace shell::sys
