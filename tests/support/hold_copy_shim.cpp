// A preload shim for the tests of named copies: unnamed files fail as on a file system without
// them, and the run is held once at one point of a named file's life, until the test says go.
// The point: HOLD_AT, part of the file's path (the copy's named file when unset), and
// HOLD_WHEN, "made" (just created), "renaming" (just before it takes its next name) or "renamed".
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using OpenCall = int (*)(const char*, int, ...);
using OpenAtCall = int (*)(int, const char*, int, ...);
using RenameAtCall = int (*)(int, const char*, int, const char*, unsigned);

bool held = false;

template <class Call>
Call real(const char* name) {
  return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// The handshake: one byte written to the fifo HOLD_READY, then one byte awaited from HOLD_GO.
void hold() {
  auto real_open = real<OpenCall>("open");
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

// Holds the run, once, when `when` is the point asked for and `path` holds HOLD_AT.
void hold_at(const char* when, const char* path) {
  const char* at = getenv("HOLD_AT");
  const char* asked = getenv("HOLD_WHEN");
  if (!at) at = "resultat-precedent.txt.";  // the copy's named file
  if (held || !path || !strstr(path, at) || strcmp(asked ? asked : "made", when) != 0) return;
  held = true;
  hold();
}

bool unnamed(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

bool creates_new(int flags) { return (flags & O_CREAT) && (flags & O_EXCL); }

mode_t mode_of(int flags, va_list ap) {
  return (flags & O_CREAT) || unnamed(flags) ? static_cast<mode_t>(va_arg(ap, int)) : 0;
}

// Opens with `open_file` (the real call, given the mode): unnamed files fail, and the run is
// held once a named file is made.
template <class Open>
int shim_open(const char* path, int flags, mode_t mode, Open open_file) {
  if (unnamed(flags)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  int fd = open_file(mode);
  if (fd >= 0 && creates_new(flags)) hold_at("made", path);
  return fd;
}

}  // namespace

// The programs call open and openat (a 64-bit system's only ones) and renameat2.
extern "C" int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = mode_of(flags, ap);
  va_end(ap);
  return shim_open(path, flags, mode, [&](mode_t m) { return real<OpenCall>("open")(path, flags, m); });
}

extern "C" int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  mode_t mode = mode_of(flags, ap);
  va_end(ap);
  return shim_open(path, flags, mode, [&](mode_t m) { return real<OpenAtCall>("openat")(dir, path, flags, m); });
}

extern "C" int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  hold_at("renaming", from);
  int r = real<RenameAtCall>("renameat2")(from_dir, from, to_dir, to, flags);
  if (r == 0) hold_at("renamed", to);
  return r;
}
