// A preload shim for the tests of runs side by side: unnamed files fail as on a file system
// without them, and the run is held right after it creates its first named copy file (one
// whose name holds HOLD_AT, by default the copy's), until the test says go.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using OpenCall = int (*)(const char*, int, ...);

bool held = false;

// The handshake: one byte written to the fifo HOLD_READY, then one byte awaited from HOLD_GO.
void hold(OpenCall real_open) {
  char c = 'c';
  int ready = real_open(getenv("HOLD_READY"), O_WRONLY | O_CLOEXEC);
  if (ready >= 0) {
    if (write(ready, &c, 1) != 1) _exit(90);
    close(ready);
  }
  int go = real_open(getenv("HOLD_GO"), O_RDONLY | O_CLOEXEC);
  if (go >= 0) {
    if (read(go, &c, 1) != 1) _exit(91);
    close(go);
  }
}

// Holds the run once, after `fd` was made as a new file at `path`, when the name is the one waited for.
void hold_after(int fd, const char* path, int flags) {
  auto real_open = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open"));
  const char* at = getenv("HOLD_AT");
  if (fd >= 0 && !held && (flags & O_CREAT) && (flags & O_EXCL) && strstr(path, at ? at : "resultat-precedent.txt.")) {
    held = true;
    hold(real_open);
  }
}

int shim_open(const char* path, int flags, mode_t mode) {
  auto real_open = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open"));
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int fd = real_open(path, flags, mode);
  hold_after(fd, path, flags);
  return fd;
}

int shim_openat(int dir, const char* path, int flags, mode_t mode) {
  using OpenAtCall = int (*)(int, const char*, int, ...);
  auto real_openat = reinterpret_cast<OpenAtCall>(dlsym(RTLD_NEXT, "openat"));
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int fd = real_openat(dir, path, flags, mode);
  hold_after(fd, path, flags);
  return fd;
}

mode_t mode_of(int flags, va_list ap) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // namespace

// The programs call open and openat (a 64-bit system's only ones).
extern "C" int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = mode_of(flags, ap);
  va_end(ap);
  return shim_open(path, flags, mode);
}

extern "C" int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = mode_of(flags, ap);
  va_end(ap);
  return shim_openat(dir, path, flags, mode);
}
