// The durable copy: scan, then copy in large pieces (copy_file_range where the file system
// has it, else through a buffer), then fchmod, fsync, link, rename and fsync of the folder.
#include "shell/text/durable_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "shell/text/exit_guard.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys_posix.h"

namespace shell {
namespace {

// The size of the pieces read (small enough to stay in the processor's cache between the
// read and the scan), and of one in-kernel copy (the kernel loops over the file itself).
constexpr std::size_t kPiece = 1 << 16;
constexpr std::size_t kKernelPiece = 1 << 30;
// Temporary names tried before giving up (another file may hold a name).
constexpr int kTempNames = 16;

std::string folder_of(const std::string& name) {
  std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

std::string base_of(const std::string& name) {
  std::string::size_type slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

FileId id_of(const struct stat& st) { return {st.st_dev, st.st_ino}; }

// Records `code` as the failure of `action` on `name`.
CopyOutcome failed(int code, const std::string& name, const char* action) {
  set_io_error(code);
  note_io_file(name, action);
  return CopyOutcome::failed;
}

// Removes the temporary copies of `target` that killed runs left: files of ours under
// `target`.tmp*, that no process holds locked. What cannot be looked at is left alone.
void remove_left_copies(const std::string& target) {
  std::string folder = folder_of(target), prefix = base_of(target) + ".tmp";
  std::vector<std::string> names;
  if (sys::names_in(folder, prefix, names) != 0) return;
  for (const std::string& name : names) {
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

// The copy being made: a file with no name yet, or a named one; closed and removed unless
// it was renamed into place.
class TempCopy {
 public:
  explicit TempCopy(std::string target) : target_(std::move(target)) {}
  ~TempCopy() {
    if (fd_ >= 0) sys::close(fd_);
    if (!name_.empty()) {
      sys::unlink(name_);
      unguard_temp_name();
    }
  }
  TempCopy(const TempCopy&) = delete;
  TempCopy& operator=(const TempCopy&) = delete;

  int fd() const { return fd_; }

  // Opens the copy, locked; the errno of a failure, or 0.
  int open() {
    // Readable by the user alone until it holds the result and takes the result's own bits.
    fd_ = sys::open_path(folder_of(target_), O_TMPFILE | O_WRONLY, 0600);
    if (fd_ < 0 && errno != EOPNOTSUPP && errno != EISDIR) return errno;
    if (fd_ < 0) {
      // No unnamed files here: a named one, removed by a signal that ends the program.
      if (int err = take_name([&](const std::string& name) {
            int fd = sys::open_path(name, O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd >= 0) fd_ = fd;
            return fd < 0 ? -1 : 0;
          }))
        return err;
    }
    return sys::lock(fd_, true) == 0 ? 0 : errno;
  }

  // Gives the complete copy its temporary name (an unnamed file gets one only now).
  int name() {
    if (!name_.empty()) return 0;
    return take_name([&](const std::string& name) { return sys::link_open_file(fd_, name); });
  }

  // Renames the copy over the target; 0 or the errno.
  int commit() {
    if (sys::rename(name_, target_) != 0) return errno;
    unguard_temp_name();
    name_.clear();
    return 0;
  }

 private:
  // Tries the temporary names in turn with `make`, which fails with EEXIST on a taken name.
  template <class Make>
  int take_name(Make make) {
    std::string base = target_ + ".tmp" + std::to_string(::getpid());
    for (int n = 0; n < kTempNames; ++n) {
      std::string name = n == 0 ? base : base + "-" + std::to_string(n);
      if (make(name) == 0) {
        name_ = name;
        guard_temp_name(name.c_str());  // a copy killed before this is removed by a later run
        return 0;
      }
      if (errno != EEXIST) return errno;
    }
    return EEXIST;
  }

  std::string target_, name_;
  int fd_ = -1;
};

// Copies all of `in` from its position to `out`; the errno of a failure, or 0.
int copy_bytes(int in, int out, char* buf) {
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
    ssize_t n = sys::read(in, buf, kPiece);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(out, buf, static_cast<std::size_t>(n)) != 0) return errno;
  }
}

// Has the folder's entries (the rename) reach the disk.
int sync_folder(const std::string& folder) {
  int fd = sys::open_path(folder, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return sys::map_open_errno(errno, folder);
  int err = sys::sync(fd) == 0 ? 0 : errno;
  sys::close(fd);
  return err;
}

// The source, open for reading; closed at the end.
struct Source {
  int fd = -1;
  ~Source() {
    if (fd >= 0) sys::close(fd);
  }
};

}  // namespace

CopyOutcome replace_from(const std::string& source, const std::string& target, CopyCheck& check,
                         const FileId& keep, FileId& copy) {
  remove_left_copies(target);  // at every start, whether a copy is made this time or not
  Source in;
  FileId source_id;
  in.fd = open_named(source, OpenFor::reading, FileId{}, source_id);
  if (in.fd < 0) {
    int code = take_io_error();
    if (code == kFileNotFound) return CopyOutcome::no_source;
    return failed(code, source, kReading);
  }
  struct stat before;
  if (sys::status(in.fd, before) != 0) return failed(errno, source, kReading);

  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  bool open = true;
  while (open) {
    ssize_t n = sys::read(in.fd, buf.get(), kPiece);
    if (n < 0) return failed(errno, source, kReading);
    if (n == 0) break;
    open = check.take(std::string_view(buf.get(), static_cast<std::size_t>(n)));
  }
  if (!open || !check.accept()) return CopyOutcome::not_accepted;

  if (int code = check_replaceable(target); code != 0) return failed(code, target, kBackupCopy);
  struct stat st;
  if (keep.known() && sys::link_status(target, st) == 0 && id_of(st) == keep)
    return failed(kAccessDenied, target, kBackupCopy);

  TempCopy temp(target);
  if (int err = temp.open()) return failed(sys::map_open_errno(err, target), target, kBackupCopy);
  if (sys::seek(in.fd, 0) != 0) return failed(errno, source, kReading);
  if (int err = copy_bytes(in.fd, temp.fd(), buf.get())) return failed(err, target, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  struct stat after, made;
  if (sys::status(in.fd, after) != 0) return failed(errno, source, kReading);
  if (sys::status(temp.fd(), made) != 0) return failed(errno, target, kBackupCopy);
  bool same = after.st_size == before.st_size && made.st_size == before.st_size &&
              after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
  if (!same) return CopyOutcome::not_accepted;

  if (sys::change_mode(temp.fd(), before.st_mode & 0777) != 0) return failed(errno, target, kBackupCopy);
  if (sys::sync(temp.fd()) != 0) return failed(errno, target, kBackupCopy);
  if (int err = temp.name()) return failed(err, target, kBackupCopy);
  if (int err = temp.commit()) return failed(err, target, kBackupCopy);
  if (int err = sync_folder(folder_of(target))) return failed(err, target, kBackupCopy);
  copy = id_of(made);

  // A source name that leads to the copy's name (a link to it) would have the copy emptied.
  if (sys::path_status(source, st) == 0 && id_of(st) == copy) return failed(kAccessDenied, source, kWriting);
  return CopyOutcome::copied;
}

}  // namespace shell
