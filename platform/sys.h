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

// The operations above through one table, each system's own (namespace os) unless a test
// replaced it: the fault-injection tests make them fail, the same cases on every system.
namespace os {
int status(Handle h, FileStatus& st);
std::ptrdiff_t read(Handle h, char* buf, std::size_t n);
int write_all(Handle h, const char* buf, std::size_t n, std::size_t* done);
int close(Handle h);
int truncate(Handle h, Offset length);
int seek(Handle h, Offset offset);
int sync(Handle h);
}  // namespace os

struct Operations {
  int (*status)(Handle h, FileStatus& st);
  std::ptrdiff_t (*read)(Handle h, char* buf, std::size_t n);
  int (*write_all)(Handle h, const char* buf, std::size_t n, std::size_t* done);
  int (*close)(Handle h);
  int (*truncate)(Handle h, Offset length);
  int (*seek)(Handle h, Offset offset);
  int (*sync)(Handle h);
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
