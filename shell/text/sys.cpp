// System calls of the text layer through one replaceable table, with EINTR retries kept
// here and not at the call sites. The errno mapping lives beside them so that every open
// failure is named the same way.
#include "shell/text/sys_posix.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <sys/mman.h>
#include <unistd.h>

#include "shell/text/io_failure.h"

namespace shell::sys {
namespace {

// Each real entry calls the system's function of its name: one plain signature also for the
// variadic (open, fcntl) and overloaded ones.
#define SHELL_SYS_REAL(name, result, parameters, arguments) \
  result real_##name parameters { return ::name arguments; }
SHELL_SYS_CALLS(SHELL_SYS_REAL)
#undef SHELL_SYS_REAL

const Calls kReal = {
#define SHELL_SYS_REAL_ENTRY(name, result, parameters, arguments) real_##name,
    SHELL_SYS_CALLS(SHELL_SYS_REAL_ENTRY)
#undef SHELL_SYS_REAL_ENTRY
};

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

int open_path(const std::string& path, int flags, mode_t mode) {
  flags |= O_CLOEXEC | O_NOCTTY;
  return retry([&] { return table.open(path.c_str(), flags, mode); });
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

const std::vector<std::string>& arguments(int argc, char** argv) {
  static const std::vector<std::string> kept(argv, argv + argc);
  return kept;
}

Handle standard(Stream stream) {
  switch (stream) {
    case Stream::input: return STDIN_FILENO;
    case Stream::output: return STDOUT_FILENO;
    case Stream::error: return STDERR_FILENO;
  }
  return kNoHandle;
}

int status(Handle fd, FileStatus& st) {
  struct stat got;
  if (status(static_cast<int>(fd), got) != 0) return -1;
  st.volume = got.st_dev;
  st.index = got.st_ino;
  st.size = static_cast<std::uint64_t>(got.st_size);
  st.kind = S_ISREG(got.st_mode) ? Kind::regular : S_ISDIR(got.st_mode) ? Kind::folder : Kind::other;
  st.modified_ns = static_cast<std::int64_t>(got.st_mtim.tv_sec) * 1000000000 + got.st_mtim.tv_nsec;
  return 0;
}

int seek(Handle h, Offset offset) {
  int fd = static_cast<int>(h);
  return retry([&] { return table.lseek(fd, offset, SEEK_SET); }) < 0 ? -1 : 0;
}

int truncate(Handle h, Offset length) {
  int fd = static_cast<int>(h);
  return retry([&] { return table.ftruncate(fd, length); });
}

// Waits until fd is ready for `events`; false (errno set) when poll fails.
static bool wait_for(int fd, short events) {
  struct pollfd p = {fd, events, 0};
  return retry([&] { return table.poll(&p, 1, -1); }) >= 0;
}

static bool would_block(int err) { return err == EAGAIN || err == EWOULDBLOCK; }

// A descriptor in non-blocking mode with nothing to read yet is waited on (poll) instead of
// failing with EAGAIN.
std::ptrdiff_t read(Handle h, char* buf, std::size_t n) {
  int fd = static_cast<int>(h);
  for (;;) {
    ssize_t r = retry([&] { return table.read(fd, buf, n); });
    if (r >= 0 || !would_block(errno)) return r;
    if (!wait_for(fd, POLLIN)) return -1;
  }
}

// Short writes are looped over, a full non-blocking descriptor waited on.
int write_all(Handle h, const char* buf, std::size_t n, std::size_t* done) {
  int fd = static_cast<int>(h);
  std::size_t total = 0;
  int r = 0;
  while (total < n) {
    ssize_t w = retry([&] { return table.write(fd, buf + total, n - total); });
    if (w < 0 && would_block(errno)) {
      if (wait_for(fd, POLLOUT)) continue;
      r = -1;
      break;
    }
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

int close(Handle h) {
  int fd = static_cast<int>(h);
  // Linux releases the descriptor even when close reports EINTR: never retry it.
  int r = table.close(fd);
  if (r != 0 && errno == EINTR) return 0;
  return r;
}

bool is_terminal(Handle h) {
  int fd = static_cast<int>(h);
  // isatty reports a failure as 0 with errno set: an interrupted one is asked again.
  int r;
  do {
    errno = 0;
    r = table.isatty(fd);
  } while (r == 0 && errno == EINTR);
  return r == 1;
}

int discard_typed_input(Handle h) {
  int fd = static_cast<int>(h);
  return retry([&] { return table.tcflush(fd, TCIFLUSH); });
}

bool terminal_gone(int err) { return err == EIO; }

int rename(const std::string& from, const std::string& to) {
  return retry([&] { return table.rename(from.c_str(), to.c_str()); });
}

int unlink(const std::string& path) {
  return retry([&] { return table.unlink(path.c_str()); });
}

int sync(Handle fd) {
  return retry([&] { return table.fsync(fd); });
}

int change_mode(int fd, mode_t mode) {
  return retry([&] { return table.fchmod(fd, mode); });
}

int link_target(const std::string& path, std::string& target) {
  std::string buf(256, '\0');
  for (;;) {
    ssize_t n = retry([&] { return table.readlink(path.c_str(), buf.data(), buf.size()); });
    if (n < 0) return -1;
    if (static_cast<std::size_t>(n) < buf.size()) {
      target.assign(buf.data(), static_cast<std::size_t>(n));
      return 0;
    }
    if (buf.size() >= 65536) {
      errno = ENAMETOOLONG;
      return -1;
    }
    buf.resize(buf.size() * 4);
  }
}

ssize_t copy_range(int in, int out, std::size_t n) {
  return retry([&] { return table.copy_file_range(in, nullptr, out, nullptr, n, 0); });
}

int link_open_file(int fd, const std::string& to) {
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  int r = retry([&] { return table.linkat(AT_FDCWD, proc.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW); });
  if (r == 0 || errno != ENOENT) return r;
  // No /proc: AT_EMPTY_PATH, which needs the right to read any file by its descriptor.
  return retry([&] { return table.linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH); });
}

int memory_file(const char* name) {
  return retry([&] { return table.memfd_create(name, MFD_CLOEXEC); });
}

int duplicate(int fd, int lowest) {
  return retry([&] { return table.fcntl(fd, F_DUPFD_CLOEXEC, lowest); });
}

int make_pipe(int fds[2]) {
  return retry([&] { return table.pipe(fds); });
}

int names_in(const std::string& folder, const std::string& prefix, std::vector<std::string>& names) {
  DIR* dir;
  do dir = table.opendir(folder.c_str());
  while (!dir && errno == EINTR);
  if (!dir) return -1;
  errno = 0;
  while (struct dirent* e = table.readdir(dir)) {
    std::string name = e->d_name;
    if (name.starts_with(prefix)) names.push_back(name);
  }
  int err = errno;
  table.closedir(dir);
  errno = err;
  return err == 0 ? 0 : -1;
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
