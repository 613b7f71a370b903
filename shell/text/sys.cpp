// System calls of the text layer, with EINTR retries kept here and not at the call sites.
// The errno mapping lives beside them so that every open failure is named the same way.
#include "shell/text/sys.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "shell/text/io_failure.h"

namespace shell::sys {

template <class Call>
static auto retry(Call call) {
  decltype(call()) r;
  do r = call();
  while (r == -1 && errno == EINTR);
  return r;
}

int open_file(const std::string& path, bool for_writing) {
  int flags = O_CLOEXEC | O_NOCTTY | (for_writing ? (O_WRONLY | O_CREAT) : O_RDONLY);
  return retry([&] { return ::open(path.c_str(), flags, 0666); });
}

int lock(int fd, bool exclusive) {
  return retry([&] { return ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB); });
}

int file_type(int fd) {
  struct stat st;
  if (::fstat(fd, &st) != 0) return -1;
  return static_cast<int>(st.st_mode & S_IFMT);
}

int truncate(int fd, off_t length) {
  if (retry([&] { return ::ftruncate(fd, length); }) != 0) return -1;
  return ::lseek(fd, length, SEEK_SET) < 0 ? -1 : 0;
}

ssize_t read(int fd, char* buf, std::size_t n) {
  return retry([&] { return ::read(fd, buf, n); });
}

int write_all(int fd, const char* buf, std::size_t n, std::size_t* done) {
  std::size_t total = 0;
  int r = 0;
  while (total < n) {
    ssize_t w = retry([&] { return ::write(fd, buf + total, n - total); });
    if (w < 0) {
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
  int r = ::close(fd);
  if (r != 0 && errno == EINTR) return 0;
  return r;
}

// A missing file is code 2 when its folder exists, 3 when the folder itself is missing.
static int missing_code(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  if (slash == std::string::npos) return kFileNotFound;
  std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kFileNotFound;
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
    case EISDIR: return kAccessDenied;
    default: return err;
  }
}

}  // namespace shell::sys
