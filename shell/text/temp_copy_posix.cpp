// The durable copy's temporary file on POSIX systems: unnamed (O_TMPFILE) or named and locked
// under a private name first; filled with copy_file_range, given the source's bits and group,
// linked to a temporary name, renamed over the target, the folder synced.
#include "shell/text/temp_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "shell/text/exit_guard_posix.h"
#include "shell/text/sys_posix.h"
#include "shell/text/temp_names.h"

namespace shell {
namespace {

// The size of one in-kernel copy (the kernel loops over the file itself).
constexpr std::size_t kKernelPiece = 1 << 30;
// Temporary names tried before giving up (another file may hold a name).
constexpr int kTempNames = 16;

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Tries the names of `form` in turn with `make`, which fails with EEXIST on a taken name;
// the name taken goes to `taken`, guarded (a copy killed before this is removed by a later run).
// A copy made as a named file is created and locked under its private name (kCopyPrivate)
// first, and takes its temporary name (kCopyTemp) only once it is locked.
template <class Make>
int take_name(const std::string& target, const TempNameForm& form, std::string& taken, Make make) {
  for (int n = 0; n < kTempNames; ++n) {
    std::string name = temp_name(target, form, static_cast<std::uint64_t>(::getpid()), n);
    if (make(name) == 0) {
      taken = name;
      guard_temp_name(name.c_str());
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

// Has the folder's entries (the rename) reach the disk.
int sync_folder(const std::string& folder) {
  int fd = sys::open_path(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return sys::map_open_errno(errno, folder);
  int err = sys::sync(fd) == 0 ? 0 : errno;
  sys::close(fd);
  return err;
}

}  // namespace

FileId TempCopy::identity_of_name(const std::string& target) {
  struct stat st;
  return sys::link_status(target, st) == 0 ? id_of(st) : FileId{};
}

TempCopy::~TempCopy() {
  if (fd_ != sys::kNoHandle) sys::close(fd_);
  if (!name_.empty() && !committed_) {
    sys::unlink(name_);
    unguard_temp_name();
  }
}

int TempCopy::open() {
  // Readable by the user alone until it holds the result and takes the result's own bits.
  int fd = sys::open_path(sys::folder_of(target_), O_TMPFILE | O_WRONLY, 0600);
  if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR) return sys::map_open_errno(errno, target_);
  if (fd >= 0) {
    fd_ = fd;
    return sys::lock(fd, true) == 0 ? 0 : sys::map_open_errno(errno, target_);
  }
  // No unnamed files here: a named one, created and locked under a private name, and only
  // then given its temporary name; the cleanup of another run leaves both names of a live
  // run's copy. Removed by a signal that ends the program.
  if (int err = take_name(target_, kCopyPrivate, name_, [&](const std::string& name) {
        int made = sys::open_path(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (made >= 0) fd_ = made;
        return made < 0 ? -1 : 0;
      }))
    return sys::map_open_errno(err, target_);
  if (sys::lock(static_cast<int>(fd_), true) != 0) return sys::map_open_errno(errno, target_);
  std::string private_name = name_;
  int err = take_name(target_, kCopyTemp, name_, [&](const std::string& name) { return sys::rename_new(private_name, name); });
  return err == 0 ? 0 : sys::map_open_errno(err, target_);
}

int TempCopy::fill_from(sys::Handle from, char* buf, std::size_t size) {
  int in = static_cast<int>(from), out = static_cast<int>(fd_);
  bool kernel = true;
  for (;;) {
    if (kernel) {
      ssize_t n = sys::copy_range(in, out, kKernelPiece);
      if (n > 0) continue;
      if (n == 0) return 0;
      // Not between these files (another file system, an old kernel): through the buffer.
      if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) return errno;
      kernel = false;
    }
    std::ptrdiff_t n = sys::read(in, buf, size);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(out, buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

int TempCopy::take_bits_of(sys::Handle from) {
  struct stat source, made;
  if (sys::status(static_cast<int>(from), source) != 0 || sys::status(static_cast<int>(fd_), made) != 0) return errno;
  // The copy is the result's: its group too, or, where the group cannot be given, no group
  // bits (the user's own group must not read what the result's group alone could).
  mode_t mode = source.st_mode & 0777;
  if (made.st_gid != source.st_gid && sys::change_group(static_cast<int>(fd_), source.st_gid) != 0) {
    // Refused: not a group of the user's (EPERM), or one that the user's namespace does not
    // map (EINVAL: a sandbox that maps the user's own group alone shows others as nogroup).
    if (errno != EPERM && errno != EINVAL) return errno;
    mode &= ~static_cast<mode_t>(S_IRWXG);
  }
  return sys::change_mode(static_cast<int>(fd_), mode) == 0 ? 0 : errno;
}

int TempCopy::take_time(std::int64_t modified_ns) {
  return sys::set_modified(static_cast<int>(fd_), modified_ns) == 0 ? 0 : errno;
}

int TempCopy::commit() {
  // An unnamed file gets its temporary name only now, complete.
  if (name_.empty())
    if (int err = take_name(target_, kCopyTemp, name_,
                            [&](const std::string& name) { return sys::link_open_file(static_cast<int>(fd_), name); }))
      return err;
  if (sys::rename(name_, target_) != 0) return errno;
  unguard_temp_name();
  committed_ = true;
  return sync_folder(sys::folder_of(target_));
}

}  // namespace shell
