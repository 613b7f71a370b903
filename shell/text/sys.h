// The seam to the operating system: every system call of the text layer goes through here.
// Calls retry on EINTR; failures return -1 with errno set, and map_open_errno() gives our codes.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace shell::sys {

// Opens a file for the text layer; `for_writing` opens write-only and creates it (never truncates).
int open_file(const std::string& path, bool for_writing);

// Takes a shared (reader) or exclusive (writer) advisory lock without waiting.
int lock(int fd, bool exclusive);

// The file type bits (S_IFMT) of fd, or -1 with errno set on failure.
int file_type(int fd);

// Cuts a file held open for writing to `length` bytes and moves its write position there.
int truncate(int fd, off_t length);

// One read of at most n bytes; 0 at end, -1 on failure.
ssize_t read(int fd, char* buf, std::size_t n);

// Writes all n bytes (looping over short writes); -1 on failure. `done`, when given, gets
// how many bytes were written, also on failure.
int write_all(int fd, const char* buf, std::size_t n, std::size_t* done = nullptr);

// Closes fd; -1 with errno when the system reports a failure.
int close(int fd);

// Maps the errno of a failed open onto the text layer's codes; others pass unchanged.
int map_open_errno(int err, const std::string& path);

}  // namespace shell::sys
