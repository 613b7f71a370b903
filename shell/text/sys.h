// The seam to the operating system: every system call of the text layer goes through one
// table that a test can replace. The wrappers retry on EINTR; failures return -1 with errno set.
#pragma once

#include <cstddef>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace shell::sys {

// The system calls, one pointer each; calls() is what the wrappers below use.
struct Calls {
  int (*open)(const char* path, int flags, mode_t mode);
  int (*fstat)(int fd, struct stat* st);
  int (*lstat)(const char* path, struct stat* st);
  int (*stat)(const char* path, struct stat* st);
  int (*flock)(int fd, int operation);
  int (*ftruncate)(int fd, off_t length);
  off_t (*lseek)(int fd, off_t offset, int whence);
  ssize_t (*read)(int fd, void* buf, std::size_t n);
  ssize_t (*write)(int fd, const void* buf, std::size_t n);
  int (*close)(int fd);
  int (*isatty)(int fd);
  int (*fcntl)(int fd, int cmd, int arg);
  int (*rename)(const char* from, const char* to);
  int (*unlink)(const char* path);
  int (*tcflush)(int fd, int queue);
};

// The table in use, and the operating system's own.
Calls& calls();
const Calls& real_calls();

// Replaces the table while it lives (tests inject failures through it).
class ScopedCalls {
 public:
  explicit ScopedCalls(const Calls& replacement) : saved_(calls()) { calls() = replacement; }
  ~ScopedCalls() { calls() = saved_; }
  ScopedCalls(const ScopedCalls&) = delete;
  ScopedCalls& operator=(const ScopedCalls&) = delete;

 private:
  Calls saved_;
};

// Opens `path` with these flags (O_CLOEXEC and O_NOCTTY are added), creating with mode 0666.
int open_path(const std::string& path, int flags);

// True when fd is an open descriptor.
bool is_open(int fd);

// Takes a shared (reader) or exclusive (writer) advisory lock without waiting.
int lock(int fd, bool exclusive);

// The status of an open descriptor, of a name (not following a link at it), of what a name leads to.
int status(int fd, struct stat& st);
int link_status(const std::string& path, struct stat& st);
int path_status(const std::string& path, struct stat& st);

// Cuts a file held open for writing to `length` bytes (its write position stays where it is).
int truncate(int fd, off_t length);

// Moves the position of fd to `offset` from its start.
int seek(int fd, off_t offset);

// One read of at most n bytes; 0 at end, -1 on failure.
ssize_t read(int fd, char* buf, std::size_t n);

// Writes all n bytes (looping over short writes); -1 on failure. `done`, when given, gets
// how many bytes were written, also on failure.
int write_all(int fd, const char* buf, std::size_t n, std::size_t* done = nullptr);

// Closes fd; -1 with errno when the system reports a failure.
int close(int fd);

// True when fd is a terminal.
bool is_terminal(int fd);

// Discards what was typed on the terminal fd and not yet read.
int discard_typed_input(int fd);

// Renames `from` over `to` in one step; removes a name.
int rename(const std::string& from, const std::string& to);
int unlink(const std::string& path);

// Maps the errno of a failed open onto the text layer's codes; others pass unchanged.
int map_open_errno(int err, const std::string& path);

}  // namespace shell::sys
