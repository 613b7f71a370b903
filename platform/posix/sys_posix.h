// The POSIX side of the seam: every system call of the programs goes through one table
// that a test can replace. The wrappers retry on EINTR; failures return -1 with errno set.
#pragma once

#include <cstddef>
#include <dirent.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

#include "platform/posix/sys_calls.h"
#include "platform/sys.h"

namespace shell::sys {

// The system calls, one pointer each (the list: sys_calls.h); calls() is what the wrappers
// below use.
struct Calls {
#define SHELL_SYS_ENTRY(name, result, parameters, arguments) result(*name) parameters;
  SHELL_SYS_CALLS(SHELL_SYS_ENTRY)
#undef SHELL_SYS_ENTRY
};

// The table in use, and the operating system's own.
Calls& calls();
const Calls& real_calls();

// Replaces the table while it lives.
using ScopedCalls = ScopedTable<Calls, calls>;

// Opens `path` with these flags (O_CLOEXEC and O_NOCTTY are added), creating with `mode`
// less the umask.
int open_path(const std::string& path, int flags, mode_t mode = 0666);

// Opens `name` in the folder `dir` (AT_FDCWD: the current one) as open_path() opens a path.
int open_at(int dir, const std::string& name, int flags, mode_t mode = 0666);

// True when fd is an open descriptor.
bool is_open(int fd);

// Takes a shared (reader) or exclusive (writer) advisory lock without waiting.
int lock(int fd, bool exclusive);

// The status of an open descriptor, of a name (not following a link at it), of what a name leads to.
int status(int fd, struct stat& st);
int link_status(const std::string& path, struct stat& st);
int path_status(const std::string& path, struct stat& st);

// Renames `from` over `to` in one step; removes a name. (rename_new() in sys.h: where the
// file system has no such rename, a link to `to` and the removal of `from`, EEXIST when taken.)
int rename(const std::string& from, const std::string& to);
int unlink(const std::string& path);

// Sets the permission bits, or the group, of an open file.
int change_mode(int fd, mode_t mode);
int change_group(int fd, gid_t group);
// Sets an open file's time of last change to `modified_ns` (nanoseconds since 1970).
int set_modified(int fd, std::int64_t modified_ns);

// The target of the symbolic link open as `fd` (O_PATH | O_NOFOLLOW) in `target`; -1 when it is none.
int link_target(int fd, std::string& target);

// True when the kernel shows the file open as `fd` at `path` (/proc/self/fd); false when it
// shows another path, or cannot be asked.
bool opened_at(int fd, std::string_view path);

// Copies up to n bytes from in's position to out's in the kernel; the count, 0 at the end.
ssize_t copy_range(int in, int out, std::size_t n);

// Gives the open file `fd` the new name `to` (which must not exist), through /proc/self/fd
// or, where that is missing, AT_EMPTY_PATH.
int link_open_file(int fd, const std::string& to);

// Creates the folder `name` in the folder `dir` with `mode` less the umask.
int make_folder_at(int dir, const std::string& name, mode_t mode);

// Gives the open file `fd` the new name `to` in the folder open as `dir` (which must not
// exist), as link_open_file() does.
int link_open_file_in(int fd, int dir, const std::string& to);

// rename_new() inside the folder `dir`: `from` there takes the name `to` there, never over a
// file at it; removes the name `name` there.
int rename_new_in(int dir, const std::string& from, const std::string& to);
int unlink_in(int dir, const std::string& name);
// Renames `from` over `to` in the folder `dir` (AT_FDCWD: the current one) in one step.
int rename_in(int dir, const std::string& from, const std::string& to);

// Makes the folder open as `fd` the current one.
int enter_folder(int fd);

// Starts the program `file`, found on PATH, with `argv` and this process's environment and the
// file actions `actions`; its id goes to `child`. -1 with errno set when it cannot start.
int start_program(pid_t& child, const char* file, const posix_spawn_file_actions_t& actions, char* const* argv);

// Waits for the child `child` to end; its status as waitpid gives it.
int wait_for_child(pid_t child, int& status);

// The target of the symbolic link `path` (not following a link before it) in `target`.
int link_target_of(const std::string& path, std::string& target);

// True when no process has the id `pid` (the system says so: a process of another user's
// that cannot be signalled still exists).
bool process_gone(pid_t pid);

// A descriptor on an anonymous memory file; -1 on failure.
int memory_file(const char* name);

// A copy of fd at the lowest free number from `lowest` on (closed on exec); -1 on failure.
int duplicate(int fd, int lowest);

// A pipe; fds[0] reads, fds[1] writes.
int make_pipe(int fds[2]);

// Waits up to `timeout_ms` for fd to have something to read: 1 when it has, 0 when the time
// ran out, -1 on failure.
int wait_readable(int fd, int timeout_ms);

// The folder that holds `name`: "." for a bare name, "/" for one at the root.
std::string folder_of(const std::string& name);


}  // namespace shell::sys
