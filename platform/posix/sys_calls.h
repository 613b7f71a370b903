// The list of the programs' system calls, written once: the table of sys.h, the operating
// system's own entries and the tests' fault names are all made from it.
#pragma once

// X(name, result, parameters, arguments): one call of the table, named and typed as the
// system's own function, which its real entry calls as ::name arguments.
#define SHELL_SYS_CALLS(X)                                                                              \
  X(open, int, (const char* path, int flags, mode_t mode), (path, flags, mode))                        \
  X(openat, int, (int dir, const char* path, int flags, mode_t mode), (dir, path, flags, mode))         \
  X(fstat, int, (int fd, struct stat* st), (fd, st))                                                   \
  X(lstat, int, (const char* path, struct stat* st), (path, st))                                       \
  X(stat, int, (const char* path, struct stat* st), (path, st))                                        \
  X(flock, int, (int fd, int operation), (fd, operation))                                              \
  X(ftruncate, int, (int fd, off_t length), (fd, length))                                              \
  X(lseek, off_t, (int fd, off_t offset, int whence), (fd, offset, whence))                            \
  X(read, ssize_t, (int fd, void* buf, std::size_t n), (fd, buf, n))                                   \
  X(write, ssize_t, (int fd, const void* buf, std::size_t n), (fd, buf, n))                            \
  X(close, int, (int fd), (fd))                                                                        \
  X(isatty, int, (int fd), (fd))                                                                       \
  X(fcntl, int, (int fd, int cmd, int arg), (fd, cmd, arg))                                            \
  X(rename, int, (const char* from, const char* to), (from, to))                                       \
  X(renameat2, int, (int from_dir, const char* from, int to_dir, const char* to, unsigned flags),      \
    (from_dir, from, to_dir, to, flags))                                                               \
  X(unlink, int, (const char* path), (path))                                                           \
  X(fsync, int, (int fd), (fd))                                                                        \
  X(fchmod, int, (int fd, mode_t mode), (fd, mode))                                                    \
  X(fchown, int, (int fd, uid_t owner, gid_t group), (fd, owner, group))                               \
  X(futimens, int, (int fd, const struct timespec* times), (fd, times))                                \
  X(readlinkat, ssize_t, (int dir, const char* path, char* buf, std::size_t n), (dir, path, buf, n))   \
  X(poll, int, (struct pollfd* fds, nfds_t n, int timeout), (fds, n, timeout))                         \
  X(copy_file_range, ssize_t, (int in, off_t* in_off, int out, off_t* out_off, std::size_t n, unsigned flags), \
    (in, in_off, out, out_off, n, flags))                                                              \
  X(linkat, int, (int from_dir, const char* from, int to_dir, const char* to, int flags),              \
    (from_dir, from, to_dir, to, flags))                                                               \
  X(memfd_create, int, (const char* name, unsigned flags), (name, flags))                              \
  X(pipe, int, (int fds[2]), (fds))                                                                    \
  X(opendir, DIR*, (const char* path), (path))                                                         \
  X(readdir, struct dirent*, (DIR* dir), (dir))                                                        \
  X(closedir, int, (DIR* dir), (dir))                                                                  \
  X(tcflush, int, (int fd, int queue), (fd, queue))                                                    \
  X(mkdirat, int, (int dir, const char* path, mode_t mode), (dir, path, mode))                         \
  X(unlinkat, int, (int dir, const char* path, int flags), (dir, path, flags))                         \
  X(fchdir, int, (int fd), (fd))                                                                       \
  X(kill, int, (pid_t pid, int sig), (pid, sig))                                                       \
  X(posix_spawnp, int,                                                                                 \
    (pid_t* pid, const char* file, const posix_spawn_file_actions_t* actions, const posix_spawnattr_t* attr, \
     char* const* argv, char* const* envp),                                                            \
    (pid, file, actions, attr, argv, envp))                                                            \
  X(waitpid, pid_t, (pid_t pid, int* status, int options), (pid, status, options))
