// System calls of the text layer through one replaceable table, with EINTR retries kept
// here and not at the call sites. The errno mapping lives beside them so that every open
// failure is named the same way.
#include "shell/text/sys.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include "shell/text/io_failure.h"

namespace shell::sys {
namespace {

// The calls with variadic or overloaded declarations get a plain signature.
int real_open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
int real_fcntl(int fd, int cmd, int arg) { return ::fcntl(fd, cmd, arg); }
int real_fstat(int fd, struct stat* st) { return ::fstat(fd, st); }
int real_lstat(const char* path, struct stat* st) { return ::lstat(path, st); }
int real_stat(const char* path, struct stat* st) { return ::stat(path, st); }

const Calls kReal = {real_open, real_fstat, real_lstat, real_stat, ::flock, ::ftruncate, ::lseek,
                     ::read,    ::write,    ::close,    ::isatty,  real_fcntl, ::rename, ::unlink, ::tcflush};

Calls table = kReal;

template <class Call>
auto retry(Call call) {
  decltype(call()) r;
  do r = call();
  while (r == -1 && errno == EINTR);
  return r;
}

}  // namespace

Calls& calls() { return table; }

const Calls& real_calls() { return kReal; }

int open_path(const std::string& path, int flags) {
  flags |= O_CLOEXEC | O_NOCTTY;
  return retry([&] { return table.open(path.c_str(), flags, 0666); });
}

bool is_open(int fd) {
  return retry([&] { return table.fcntl(fd, F_GETFD, 0); }) != -1 || errno != EBADF;
}

int lock(int fd, bool exclusive) {
  return retry([&] { return table.flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB); });
}

int status(int fd, struct stat& st) {
  return retry([&] { return table.fstat(fd, &st); });
}

int link_status(const std::string& path, struct stat& st) {
  return retry([&] { return table.lstat(path.c_str(), &st); });
}

int path_status(const std::string& path, struct stat& st) {
  return retry([&] { return table.stat(path.c_str(), &st); });
}

int seek(int fd, off_t offset) {
  return retry([&] { return table.lseek(fd, offset, SEEK_SET); }) < 0 ? -1 : 0;
}

int truncate(int fd, off_t length) {
  return retry([&] { return table.ftruncate(fd, length); });
}

ssize_t read(int fd, char* buf, std::size_t n) {
  return retry([&] { return table.read(fd, buf, n); });
}

int write_all(int fd, const char* buf, std::size_t n, std::size_t* done) {
  std::size_t total = 0;
  int r = 0;
  while (total < n) {
    ssize_t w = retry([&] { return table.write(fd, buf + total, n - total); });
    if (w <= 0) {
      if (w == 0) errno = EIO;  // a write that takes nothing would otherwise be retried forever
      r = -1;
      break;
    }
    total += static_cast<std::size_t>(w);
  }
  if (done) *done = total;
  return r;
}

int close(int fd) {
  // Linux releases the descriptor even when close reports EINTR: never retry it.
  int r = table.close(fd);
  if (r != 0 && errno == EINTR) return 0;
  return r;
}

bool is_terminal(int fd) {
  // isatty reports a failure as 0 with errno set: an interrupted one is asked again.
  int r;
  do {
    errno = 0;
    r = table.isatty(fd);
  } while (r == 0 && errno == EINTR);
  return r == 1;
}

int discard_typed_input(int fd) {
  return retry([&] { return table.tcflush(fd, TCIFLUSH); });
}

int rename(const std::string& from, const std::string& to) {
  return retry([&] { return table.rename(from.c_str(), to.c_str()); });
}

int unlink(const std::string& path) {
  return retry([&] { return table.unlink(path.c_str()); });
}

// A missing file is code 2 when its folder exists, 3 when the folder itself is missing.
static int missing_code(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return kFileNotFound;
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  if (path_status(folder, st) == 0 && S_ISDIR(st.st_mode)) return kFileNotFound;
  return kBadFileName;
}

int map_open_errno(int err, const std::string& path) {
  switch (err) {
    case ENOENT: return missing_code(path);
    case ENOTDIR: return kBadFileName;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ELOOP:   // a link where none may be followed
    case ENXIO:   // a FIFO or device where a file was expected
      return kAccessDenied;
    default: return err;
  }
}

}  // namespace shell::sys
