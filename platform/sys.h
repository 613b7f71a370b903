// The seam to the operating system in the programs' own terms: handles, file status,
// reads, writes, the console. One implementation per system (sys_posix.cpp, sys_win.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell::sys {

// An open file, pipe or console: a descriptor on POSIX systems, a HANDLE's value on Windows.
using Handle = std::intptr_t;
// No handle (-1 on both: INVALID_HANDLE_VALUE is -1 too).
inline constexpr Handle kNoHandle = -1;
// A position or a length in a file, in bytes.
using Offset = std::int64_t;

// Names of files are bytes on POSIX systems, carried as they are. On Windows they are carried
// as UTF-8 and turned into the system's UTF-16 at its calls, so that every name the system
// holds is reached, whatever the console's code page lacks.

// The program's arguments (its name first): as given on POSIX systems; on Windows, the wide
// command line in UTF-8 (main's ANSI arguments would lose what the ANSI code page lacks).
// Kept to the process's end.
const std::vector<std::string>& arguments(int argc, char** argv);

// True when the arguments are UTF-8 whatever the locale (Windows: from its wide command line);
// on POSIX systems they are in the locale's charset.
bool arguments_in_utf8();

// The name of a file typed at the console (code page 850 text): as typed on POSIX systems,
// in UTF-8 on Windows.
std::string name_typed(std::string_view cp850);

// A name as a message shows it, in code page 850 as the console texts are: as it is on POSIX
// systems; on Windows, its characters in that code page, '?' for each one it lacks (bytes that
// are no UTF-8 are taken as that code page's text already).
std::string shown_name(std::string_view name);

// The process's standard streams.
enum class Stream { input, output, error };
Handle standard(Stream stream);

// What an open handle leads to.
enum class Kind { regular, folder, other };

// The status of an open file: which file it is (its volume and its number there: device and
// inode, or volume serial and file index), its size, kind and last change of its data.
struct FileStatus {
  std::uint64_t volume = 0, index = 0;
  std::uint64_t size = 0;
  Kind kind = Kind::other;
  std::int64_t modified_ns = 0;  // nanoseconds since 1970-01-01 UTC
};

// Failures return -1 (or false) with errno set to the system's own error number: errno
// itself on POSIX systems, GetLastError() on Windows (so that 2, 3, 4 and 5 keep their
// meaning there and 32 is a file held open by another program).

// The status of the open file h.
int status(Handle h, FileStatus& st);

// One read of at most n bytes; 0 at the end, -1 on failure. A console gives its input as
// code page 850 bytes, whatever it holds.
std::ptrdiff_t read(Handle h, char* buf, std::size_t n);

// Writes all n bytes; -1 on failure. `done`, when given, gets how many bytes were written,
// also on failure. A console shows the bytes as the code page 850 text they are.
int write_all(Handle h, const char* buf, std::size_t n, std::size_t* done = nullptr);

// Closes h; -1 when the system reports a failure.
int close(Handle h);

// Cuts a file held open for writing to `length` bytes (its write position stays where it is).
int truncate(Handle h, Offset length);

// Moves the position of h to `offset` from its start.
int seek(Handle h, Offset offset);

// Has a file's data and status reach its disk.
int sync(Handle h);

// What a new file is: one created at a name that must be free, or one with no name yet, made
// in a folder (where the system makes such files: O_TMPFILE on Linux) and named by name_file().
enum class NewFile { named, unnamed };

// The operations on names below take a name of the folder open as `dir`, or, when `dir` is
// kNoHandle, a name from the current folder (a whole path). POSIX systems name a file by its
// folder's descriptor; Windows, whose calls take whole names, is always given kNoHandle.

// Creates the new file of the one temporary file, open to write and read, which nobody else
// opens meanwhile (on Windows it shares nothing, and its handle may delete it and give it an
// access list). `named`: at `name`, which must be free (an error that name_taken() knows
// otherwise); `unnamed`: in the folder `name` (of `dir`, "." for that folder itself), failing
// where the system makes no such files. Readable by the user alone when `user_alone` (mode
// 0600, else 0666 less the umask; on Windows the folder's access list decides). kNoHandle on
// failure.
Handle create_file(Handle dir, const std::string& name, NewFile kind, bool user_alone);

// Gives a file the name `to` in its folder (the commit of a temporary file): the file open as
// `file`, renamed by its handle where the system can (Windows), whose name is `from` (empty:
// none yet, and the file is linked there); or, with no handle, the file named `from`. Over a
// file at `to` when `replace`; otherwise only while `to` is free, in one step where the file
// system can, failing with an error that name_taken() knows when it is not.
int name_file(Handle file, Handle dir, const std::string& from, const std::string& to, bool replace);

// Removes the name `name` of a file (not of a folder).
int remove_name(Handle dir, const std::string& name);

// Makes the folder `name`, readable by the user alone on POSIX systems (mode 0700 less the
// umask); on Windows it takes its folder's access list. A taken name fails with an error that
// name_taken() knows.
int make_folder(Handle dir, const std::string& name);

// Makes the folder open as `folder`, named `name`, the current one: by its handle on POSIX
// systems, so that it is the very folder opened; by its name on Windows.
int enter_folder(Handle folder, const std::string& name);

// The seam's operations, written once: the table below, the system's own entries (namespace
// os), the calls above that go through the table, and the tests' kinds of fault are made from
// this list. X(name, result, parameters, arguments).
#define SHELL_SYS_OPERATIONS(X)                                                                          \
  X(status, int, (Handle h, FileStatus & st), (h, st))                                                  \
  X(read, std::ptrdiff_t, (Handle h, char* buf, std::size_t n), (h, buf, n))                            \
  X(write_all, int, (Handle h, const char* buf, std::size_t n, std::size_t* done), (h, buf, n, done))  \
  X(close, int, (Handle h), (h))                                                                        \
  X(truncate, int, (Handle h, Offset length), (h, length))                                              \
  X(seek, int, (Handle h, Offset offset), (h, offset))                                                  \
  X(sync, int, (Handle h), (h))                                                                         \
  X(create_file, Handle, (Handle dir, const std::string& name, NewFile kind, bool user_alone),          \
    (dir, name, kind, user_alone))                                                                      \
  X(name_file, int, (Handle file, Handle dir, const std::string& from, const std::string& to, bool replace), \
    (file, dir, from, to, replace))                                                                     \
  X(remove_name, int, (Handle dir, const std::string& name), (dir, name))                               \
  X(make_folder, int, (Handle dir, const std::string& name), (dir, name))                               \
  X(enter_folder, int, (Handle folder, const std::string& name), (folder, name))

// The operations above through one table, each system's own (namespace os) unless a test
// replaced it: the fault-injection tests make them fail, the same cases on every system.
namespace os {
#define SHELL_SYS_OS_ENTRY(name, result, parameters, arguments) result name parameters;
SHELL_SYS_OPERATIONS(SHELL_SYS_OS_ENTRY)
#undef SHELL_SYS_OS_ENTRY
}  // namespace os

struct Operations {
#define SHELL_SYS_TABLE_ENTRY(name, result, parameters, arguments) result(*name) parameters;
  SHELL_SYS_OPERATIONS(SHELL_SYS_TABLE_ENTRY)
#undef SHELL_SYS_TABLE_ENTRY
};

// The table in use, and the system's own.
Operations& operations();
const Operations& system_operations();

// Replaces a table that `in_use()` gives while it lives (tests inject failures through it).
template <class Table, Table& (*in_use)()>
class ScopedTable {
 public:
  explicit ScopedTable(const Table& replacement) : saved_(in_use()) { in_use() = replacement; }
  ~ScopedTable() { in_use() = saved_; }
  ScopedTable(const ScopedTable&) = delete;
  ScopedTable& operator=(const ScopedTable&) = delete;

 private:
  Table saved_;
};
using ScopedOperations = ScopedTable<Operations, operations>;

// Gives the file at `from` the name `to` only when no file has it, in one step where the file
// system can; a taken name fails with an error that name_taken() knows.
int rename_new(const std::string& from, const std::string& to);
// True when `err` is the failure of a name already taken.
bool name_taken(int err);
// True when `err` is the failure of a file that another program holds open or locked (error 32
// on Windows, a refused lock on POSIX systems).
bool held_by_others(int err);

// True when `name` leads to a folder (links followed).
bool is_folder(const std::string& name);

// Copies at most n bytes from the position of `in` to that of `out` inside the system, where it
// can; 0 at the end of `in`, -1 on failure. A copy that the system cannot make between these
// files (or at all) fails with an error that copy_unsupported() knows.
std::ptrdiff_t copy_inside(Handle in, Handle out, std::size_t n);
// True when `err` is the failure of a copy_inside() that the system cannot make.
bool copy_unsupported(int err);

// Opens the file at `path` to read it as it is: no lock, no check of its kind or its links,
// and a fifo's open does not wait for a writer. kNoHandle on failure.
Handle open_to_read(const std::string& path);

// The names in `folder` that start with `prefix`; -1 when the folder cannot be read.
int names_in(const std::string& folder, const std::string& prefix, std::vector<std::string>& names);

// The code (failure_numbers.h) of a failed open of `path` with the error number `err`: POSIX's
// numbers are mapped onto 2, 3, 4 and 5; Windows' own are those codes already.
int open_failure_code(int err, const std::string& path);

// True when h is a terminal or a console, where a person reads and types.
bool is_terminal(Handle h);

// Discards what was typed on the terminal or console h and not yet read.
int discard_typed_input(Handle h);

// True when `err`, the failure of a console's read, means that its terminal went away: the
// input has ended.
bool terminal_gone(int err);

}  // namespace shell::sys
