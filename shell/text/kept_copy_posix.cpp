// The kept copy on POSIX systems: the source read through its check, then copied into a file
// of the folder with no name, synced and linked under the first free name; then the folder synced.
#include "shell/text/kept_copy.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include "shell/text/exit_guard_posix.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys_posix.h"

namespace shell {
namespace {

constexpr std::size_t kPiece = 1 << 16;
// Names tried, for the copy and for a named temporary file, before giving up.
constexpr int kNames = 1000;
constexpr int kTempNames = 16;

// A descriptor closed at the end of its scope.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) sys::close(fd);
  }
};

// The named temporary file, when unnamed ones are missing: removed unless it was renamed.
struct TempName {
  int dir = -1;
  std::string name;
  ~TempName() {
    if (!name.empty()) sys::unlink_in(dir, name);
    renamed();
  }
  // The file now has its own name: nothing is left to remove.
  void renamed() {
    if (!name.empty()) unguard_temp_name();
    name.clear();
  }
};

CopyOutcome failed(int code, const std::string& name, const char* action) {
  set_io_error(code);
  note_io_file(name, action);
  return CopyOutcome::failed;
}

// Opens the copy in the folder `dir`: a file with no name, or a named one in `temp`.
int open_copy(int dir, const std::string& folder, const std::string& first_name, TempName& temp) {
  int fd = sys::open_at(dir, ".", O_TMPFILE | O_WRONLY, 0600);
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return fd;
  std::string base = "." + first_name + ".tmp" + std::to_string(::getpid());
  for (int n = 0; n < kTempNames; ++n) {
    std::string name = n == 0 ? base : base + "-" + std::to_string(n);
    fd = sys::open_at(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      temp.dir = dir;
      temp.name = name;
      guard_temp_name((folder + "/" + name).c_str());
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Copies `in` from its start to `out`; the errno of a failure, or 0.
int copy_all(int in, int out) {
  if (sys::seek(in, 0) != 0) return errno;
  auto buf = std::make_unique_for_overwrite<char[]>(kPiece);
  for (;;) {
    ssize_t n = sys::read(in, buf.get(), kPiece);
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (sys::write_all(out, buf.get(), static_cast<std::size_t>(n)) != 0) return errno;
  }
}

// Whether the file of status `now` is as `look` saw it when it was checked.
bool unchanged(const FileLook& look, const sys::FileStatus& now) {
  return now.size == look.size && now.modified_ns == look.changed_ns;
}

}  // namespace

CopyOutcome keep_new_copy(const std::string& source, const FileId& expected, const std::string& folder,
                          const std::function<std::string(int)>& name_for, CopyCheck& check, std::string& made) {
  FileLook look;
  Descriptor in;
  in.fd = look_at_file_open(source, check, look);
  if (in.fd < 0) return CopyOutcome::failed;
  if (!look.accepted) return CopyOutcome::not_accepted;
  if (expected.known() && look.id != expected) return failed(kAccessDenied, source, kReading);

  Descriptor dir;
  FileId folder_id;
  dir.fd = open_folder(folder, folder_id);
  if (dir.fd < 0) {
    note_io_file(folder, kBackupCopy);
    return CopyOutcome::failed;
  }
  const std::string first = folder + "/" + name_for(1);
  TempName temp;
  Descriptor copy;
  copy.fd = open_copy(dir.fd, folder, name_for(1), temp);
  if (copy.fd < 0) return failed(sys::map_open_errno(errno, first), first, kBackupCopy);
  if (int err = copy_all(in.fd, copy.fd)) return failed(err, first, kBackupCopy);
  // Copied only if the source did not change meanwhile: the bytes copied are those checked.
  sys::FileStatus after, written;
  if (sys::status(in.fd, after) != 0) return failed(errno, source, kReading);
  if (sys::status(copy.fd, written) != 0) return failed(errno, first, kBackupCopy);
  if (!unchanged(look, after) || written.size != look.size) return CopyOutcome::not_accepted;
  if (sys::change_mode(copy.fd, 0600) != 0) return failed(errno, first, kBackupCopy);
  if (sys::sync(copy.fd) != 0) return failed(errno, first, kBackupCopy);

  for (int n = 1;; ++n) {
    if (n > kNames) return failed(EEXIST, first, kBackupCopy);
    std::string name = name_for(n);
    // Either way the name is taken only if it is free: a link, or a rename that replaces nothing.
    int r = temp.name.empty() ? sys::link_open_file_in(copy.fd, dir.fd, name)
                              : sys::rename_new_in(dir.fd, temp.name, name);
    if (r == 0) {
      made = name;
      break;
    }
    if (errno != EEXIST) return failed(errno, folder + "/" + name, kBackupCopy);
  }
  temp.renamed();
  if (sys::sync(dir.fd) != 0) return failed(errno, folder, kBackupCopy);
  return CopyOutcome::copied;
}

}  // namespace shell
