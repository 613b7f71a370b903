// The durable copy's temporary file on POSIX systems: unnamed (O_TMPFILE) or named and locked
// under a private name first; filled with copy_file_range, given the source's bits and group,
// linked to a temporary name, renamed over the target, the folder synced.
#include "shell/text/temp_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "shell/text/exit_guard_posix.h"
#include "shell/text/sys_posix.h"

namespace shell {
namespace {

// The size of one in-kernel copy (the kernel loops over the file itself).
constexpr std::size_t kKernelPiece = 1 << 30;
// Temporary names tried before giving up (another file may hold a name).
constexpr int kTempNames = 16;

std::string base_of(const std::string& name) {
  std::string::size_type slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// The temporary names of a copy: `target`.tmp<pid>, then `target`.tmp<pid>-<n>. The cleanup
// below removes these names only, never a file of the user's that merely starts alike.
constexpr std::string_view kTempMark = ".tmp";
// A copy made as a named file is created and locked under a private name first, which no
// cleanup removes, and takes its temporary name only once it is locked.
constexpr std::string_view kPrivateMark = ".new";

std::string numbered_name(const std::string& target, std::string_view mark, int n) {
  std::string name = target;
  name.append(mark).append(std::to_string(::getpid()));
  if (n > 0) name.append("-").append(std::to_string(n));
  return name;
}

// True when `text` is one or more decimal digits.
bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// True when `name` is a temporary name that a run gives a copy of `base` (numbered_name()).
bool temp_name_of(std::string_view name, std::string_view base) {
  if (!name.starts_with(base) || !name.substr(base.size()).starts_with(kTempMark)) return false;
  std::string_view rest = name.substr(base.size() + kTempMark.size());
  std::string_view::size_type dash = rest.find('-');
  if (dash == std::string_view::npos) return all_digits(rest);
  return all_digits(rest.substr(0, dash)) && all_digits(rest.substr(dash + 1));
}

// Tries the names of `mark` in turn with `make`, which fails with EEXIST on a taken name;
// the name taken goes to `taken`, guarded (a copy killed before this is removed by a later run).
template <class Make>
int take_name(const std::string& target, std::string_view mark, std::string& taken, Make make) {
  for (int n = 0; n < kTempNames; ++n) {
    std::string name = numbered_name(target, mark, n);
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

// Removes the temporary copies of `target` that killed runs left: regular files of ours at a
// temporary name, that no process holds locked. What cannot be looked at is left alone.
void TempCopy::remove_left_copies(const std::string& target) {
  std::string folder = sys::folder_of(target), base = base_of(target);
  std::vector<std::string> names;
  if (sys::names_in(folder, base + std::string(kTempMark), names) != 0) return;
  for (const std::string& name : names) {
    if (!temp_name_of(name, base)) continue;
    std::string path = folder == "." ? name : folder + "/" + name;
    int fd = sys::open_path(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    bool ours = sys::status(fd, st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    if (ours && sys::lock(fd, true) == 0) {
      struct stat now;  // still the file locked, not one put at its name meanwhile
      if (sys::link_status(path, now) == 0 && id_of(now) == id_of(st)) sys::unlink(path);
    }
    sys::close(fd);
  }
}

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
  // No unnamed files here: a named one, created and locked under a private name, so that
  // no other run's cleanup can take it for a killed run's while it is unlocked, and only
  // then given its temporary name. Removed by a signal that ends the program.
  if (int err = take_name(target_, kPrivateMark, name_, [&](const std::string& name) {
        int made = sys::open_path(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (made >= 0) fd_ = made;
        return made < 0 ? -1 : 0;
      }))
    return sys::map_open_errno(err, target_);
  if (sys::lock(static_cast<int>(fd_), true) != 0) return sys::map_open_errno(errno, target_);
  std::string private_name = name_;
  int err = take_name(target_, kTempMark, name_, [&](const std::string& name) { return sys::rename_new(private_name, name); });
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
    if (int err = take_name(target_, kTempMark, name_,
                            [&](const std::string& name) { return sys::link_open_file(static_cast<int>(fd_), name); }))
      return err;
  if (sys::rename(name_, target_) != 0) return errno;
  unguard_temp_name();
  committed_ = true;
  return sync_folder(sys::folder_of(target_));
}

}  // namespace shell
