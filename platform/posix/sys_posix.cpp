// The programs' system calls through one replaceable table, with EINTR retries kept
// here and not at the call sites. The errno mapping lives beside them so that every open
// failure is named the same way.
#include "platform/posix/sys_posix.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <termios.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/failure_numbers.h"

extern char** environ;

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

int open_at(int dir, const std::string& name, int flags, mode_t mode) {
  flags |= O_CLOEXEC | O_NOCTTY;
  return retry([&] { return table.openat(dir, name.c_str(), flags, mode); });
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
  // A program reads its command line once; a test that reads several gets each in turn.
  static std::vector<std::string> kept;
  kept.assign(argv, argv + argc);
  return kept;
}

bool arguments_in_utf8() { return false; }

std::string name_typed(std::string_view cp850) { return std::string(cp850); }

std::string shown_name(std::string_view name) { return std::string(name); }

Handle standard(Stream stream) {
  switch (stream) {
    case Stream::input: return STDIN_FILENO;
    case Stream::output: return STDOUT_FILENO;
    case Stream::error: return STDERR_FILENO;
  }
  return kNoHandle;
}

int os::status(Handle fd, FileStatus& st) {
  struct stat got;
  if (sys::status(static_cast<int>(fd), got) != 0) return -1;
  st.volume = got.st_dev;
  st.index = got.st_ino;
  st.size = static_cast<std::uint64_t>(got.st_size);
  st.kind = S_ISREG(got.st_mode) ? Kind::regular : S_ISDIR(got.st_mode) ? Kind::folder : Kind::other;
  st.modified_ns = static_cast<std::int64_t>(got.st_mtim.tv_sec) * 1000000000 + got.st_mtim.tv_nsec;
  return 0;
}

int os::seek(Handle h, Offset offset) {
  int fd = static_cast<int>(h);
  return retry([&] { return table.lseek(fd, offset, SEEK_SET); }) < 0 ? -1 : 0;
}

int os::truncate(Handle h, Offset length) {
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
std::ptrdiff_t os::read(Handle h, char* buf, std::size_t n) {
  int fd = static_cast<int>(h);
  for (;;) {
    ssize_t r = retry([&] { return table.read(fd, buf, n); });
    if (r >= 0 || !would_block(errno)) return r;
    if (!wait_for(fd, POLLIN)) return -1;
  }
}

// Short writes are looped over, a full non-blocking descriptor waited on.
int os::write_all(Handle h, const char* buf, std::size_t n, std::size_t* done) {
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

int os::close(Handle h) {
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

int rename_in(int dir, const std::string& from, const std::string& to) {
  if (dir == AT_FDCWD) return rename(from, to);
  return retry([&] { return table.renameat2(dir, from.c_str(), dir, to.c_str(), 0); });
}

int rename_new(const std::string& from, const std::string& to) { return rename_new_in(AT_FDCWD, from, to); }

bool name_taken(int err) { return err == EEXIST; }

std::ptrdiff_t copy_inside(Handle in, Handle out, std::size_t n) {
  return copy_range(static_cast<int>(in), static_cast<int>(out), n);
}

// Another file system, an old kernel, a file system or a file kind it does not copy.
bool copy_unsupported(int err) { return err == EXDEV || err == ENOSYS || err == EOPNOTSUPP || err == EINVAL; }

Handle open_to_read(const std::string& path) {
  int fd = open_path(path, O_RDONLY | O_NONBLOCK);
  return fd < 0 ? kNoHandle : fd;
}

bool held_by_others(int err) { return err == EWOULDBLOCK; }

int unlink(const std::string& path) {
  return retry([&] { return table.unlink(path.c_str()); });
}

int os::sync(Handle fd) {
  return retry([&] { return table.fsync(fd); });
}

int change_mode(int fd, mode_t mode) {
  return retry([&] { return table.fchmod(fd, mode); });
}

int change_group(int fd, gid_t group) {
  return retry([&] { return table.fchown(fd, static_cast<uid_t>(-1), group); });
}

int set_modified(int fd, std::int64_t modified_ns) {
  const struct timespec times[2] = {{0, UTIME_OMIT},
                                    {static_cast<time_t>(modified_ns / 1000000000), static_cast<long>(modified_ns % 1000000000)}};
  return retry([&] { return table.futimens(fd, times); });
}

// Reads the link `name` in `dir` into `buf` (n bytes); its length, or -1 (ENAMETOOLONG when
// it does not fit).
static ssize_t read_link_at(int dir, const char* name, char* buf, std::size_t n) {
  ssize_t got = retry([&] { return table.readlinkat(dir, name, buf, n); });
  if (got >= 0 && static_cast<std::size_t>(got) == n) {
    errno = ENAMETOOLONG;
    return -1;
  }
  return got;
}

int link_target(int fd, std::string& target) {
  char buf[PATH_MAX];
  ssize_t n = read_link_at(fd, "", buf, sizeof buf);
  if (n < 0) return -1;
  target.assign(buf, static_cast<std::size_t>(n));
  return 0;
}

bool opened_at(int fd, std::string_view path) {
  char proc[32] = "/proc/self/fd/";
  auto [end, ec] = std::to_chars(proc + 14, proc + sizeof proc - 1, fd);
  *end = '\0';
  char buf[PATH_MAX];
  ssize_t n = read_link_at(AT_FDCWD, proc, buf, sizeof buf);
  return n >= 0 && std::string_view(buf, static_cast<std::size_t>(n)) == path;
}

ssize_t copy_range(int in, int out, std::size_t n) {
  return retry([&] { return table.copy_file_range(in, nullptr, out, nullptr, n, 0); });
}

int link_open_file(int fd, const std::string& to) { return link_open_file_in(fd, AT_FDCWD, to); }

int link_open_file_in(int fd, int dir, const std::string& to) {
  std::string proc = "/proc/self/fd/" + std::to_string(fd);
  int r = retry([&] { return table.linkat(AT_FDCWD, proc.c_str(), dir, to.c_str(), AT_SYMLINK_FOLLOW); });
  if (r == 0 || errno != ENOENT) return r;
  // No /proc: AT_EMPTY_PATH, which needs the right to read any file by its descriptor.
  return retry([&] { return table.linkat(fd, "", dir, to.c_str(), AT_EMPTY_PATH); });
}

int make_folder_at(int dir, const std::string& name, mode_t mode) {
  return retry([&] { return table.mkdirat(dir, name.c_str(), mode); });
}

int rename_new_in(int dir, const std::string& from, const std::string& to) {
  int r = retry([&] { return table.renameat2(dir, from.c_str(), dir, to.c_str(), RENAME_NOREPLACE); });
  if (r == 0 || (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)) return r;
  // No such rename on this file system: a second name, then the first one goes.
  if (retry([&] { return table.linkat(dir, from.c_str(), dir, to.c_str(), 0); }) != 0) return -1;
  return unlink_in(dir, from);
}

int unlink_in(int dir, const std::string& name) {
  return retry([&] { return table.unlinkat(dir, name.c_str(), 0); });
}

int start_program(pid_t& child, const char* file, const posix_spawn_file_actions_t& actions, char* const* argv) {
  // posix_spawnp gives its error as its result.
  return retry([&] {
    int r = table.posix_spawnp(&child, file, &actions, nullptr, argv, environ);
    if (r > 0) errno = r;
    return r == 0 ? 0 : -1;
  });
}

int wait_for_child(pid_t child, int& status) {
  return retry([&] { return table.waitpid(child, &status, 0); }) < 0 ? -1 : 0;
}

int link_target_of(const std::string& path, std::string& target) {
  char buf[PATH_MAX];
  ssize_t n = read_link_at(AT_FDCWD, path.c_str(), buf, sizeof buf);
  if (n < 0) return -1;
  target.assign(buf, static_cast<std::size_t>(n));
  return 0;
}

int enter_folder(int fd) {
  return retry([&] { return table.fchdir(fd); });
}

bool process_gone(pid_t pid) {
  return retry([&] { return table.kill(pid, 0); }) != 0 && errno == ESRCH;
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

int wait_readable(int fd, int timeout_ms) {
  struct pollfd p = {fd, POLLIN, 0};
  int r = retry([&] { return table.poll(&p, 1, timeout_ms); });
  return r > 0 ? 1 : r;
}

int names_in(const std::string& folder, const std::string& prefix, std::vector<std::string>& names) {
  DIR* dir;
  do dir = table.opendir(folder.c_str());
  while (!dir && errno == EINTR);
  if (!dir) return -1;
  errno = 0;
  while (struct dirent* e = table.readdir(dir)) {
    std::string_view name = e->d_name;
    if (name.starts_with(prefix)) names.emplace_back(name);
  }
  int err = errno;
  table.closedir(dir);
  errno = err;
  return err == 0 ? 0 : -1;
}

std::string folder_of(const std::string& name) {
  std::string::size_type slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// A missing file is code 2 when its folder exists, 3 when the folder itself is missing.
static int missing_code(const std::string& path) {
  if (path.find('/') == std::string::npos) return kFileNotFound;
  struct stat st;
  if (path_status(folder_of(path), st) == 0 && S_ISDIR(st.st_mode)) return kFileNotFound;
  return kBadFileName;
}

bool is_folder(const std::string& name) {
  struct stat st;
  return path_status(name, st) == 0 && S_ISDIR(st.st_mode);
}

int open_failure_code(int err, const std::string& path) {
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
