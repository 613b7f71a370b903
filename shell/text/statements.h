// The statements the dialogs are written in: each does its operations, then the statement
// check, which raises IoFailure for a pending error. Writes to a terminal show at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/text_file.h"

namespace shell {

// A real written right-aligned in a field of `width`, with no decimals.
struct Fixed {
  double value;
  int width;
};

inline void put(TextFile& f, std::string_view text) { f.write_text(text); }
inline void put(TextFile& f, const char* text) { f.write_text(text); }
inline void put(TextFile& f, char c) { f.write_char(c); }
inline void put(TextFile& f, std::int32_t value) { f.write_int(value); }
inline void put(TextFile& f, Fixed x) { f.write_fixed(x.value, x.width); }

// The statement check of an operation on `f`: a failure names the file (not a console)
// and the action (io_failure.h).
inline void check(const TextFile& f, const char* action) {
  note_io_file(f.name(), action);
  io_check();
}

// Writes the items, then checks.
template <class... Items>
void write(TextFile& f, const Items&... items) {
  (put(f, items), ...);
  f.end_statement();
  check(f, kWriting);
}

// Writes the items and a line end, then checks.
template <class... Items>
void writeln(TextFile& f, const Items&... items) {
  (put(f, items), ...);
  f.end_line();
  f.end_statement();
  check(f, kWriting);
}

// Opens for reading unless the name leads to the file `a` or `b` (kAccessDenied), checks.
void reset(TextFile& f, const FileId& a, const FileId& b);
// Writes out the buffer and has the file's data reach its disk, checks.
void sync(TextFile& f);
// Reads a line, skips its line end, checks.
std::string readln_line(TextFile& f);
// Reads a line keeping at most `limit` bytes of it, skips the rest and its line end, checks.
std::string readln_line(TextFile& f, std::size_t limit);
// Skips a line, checks.
void readln(TextFile& f);
// Skips n lines, checks once.
void readln(TextFile& f, std::size_t n);
// Copies a line of `from` to `to` in pieces, ends the line in `to`, skips the line end of
// `from`, checks. After a failed read nothing of the line is left in `to`.
void copyln(TextFile& from, TextFile& to);
// Hands a line to `sink` in pieces, skips its line end, checks; returns the bytes of that line
// end (TextFile::read_line_in_pieces()).
std::size_t read_line_in_pieces(TextFile& f, const std::function<void(std::string_view)>& sink);
// The size of the open file, checks.
std::uint64_t file_size(TextFile& f);
// Reads an integer, skips the rest of its line (also after a bad token), checks.
std::int32_t readln_int(TextFile& f);
// Reads an integer with no line skip, checks.
std::int32_t read_int(TextFile& f);
// Reads one character, checks.
char read_char(TextFile& f);
// Opens for reading, checks.
void reset(TextFile& f);
// Creates or empties for writing, checks.
void rewrite(TextFile& f);
// Creates or empties for writing unless the name leads to the file `other`, checks.
void rewrite(TextFile& f, const FileId& other);
// Writes out the buffer, checks.
void flush(TextFile& f);
// Closes, checks.
void close(TextFile& f);

}  // namespace shell
