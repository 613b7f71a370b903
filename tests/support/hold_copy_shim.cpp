// A preload shim for one test: unnamed files fail as on a file system without them, and the
// run is held right after it creates its first named copy file, until the test says go.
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

int shim_open(const char* path, int flags, mode_t mode) {
  auto real_open = reinterpret_cast<OpenCall>(dlsym(RTLD_NEXT, "open"));
  if ((flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int fd = real_open(path, flags, mode);
  if (fd >= 0 && !held && (flags & O_CREAT) && (flags & O_EXCL) && strstr(path, "resultat-precedent.txt.")) {
    held = true;
    hold(real_open);
  }
  return fd;
}

mode_t mode_of(int flags, va_list ap) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

}  // namespace

// The programs call open (a 64-bit system's only open).
extern "C" int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = mode_of(flags, ap);
  va_end(ap);
  return shim_open(path, flags, mode);
}
