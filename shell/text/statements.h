// The statements the dialogs are written in: each does its operations, then the statement
// check, which raises IoFailure for a pending error. Writes to a terminal show at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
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

namespace detail {

// The statements' way to the operations of a channel, which are private to it so that
// nothing else can do one without its check.
class StatementAccess {
 public:
  // Opens for reading.
  static void reset(TextFile& f) { f.reset(); }
  // Opens for reading unless the name leads to `a` or `b`.
  static void reset(TextFile& f, const FileId& a, const FileId& b) { f.reset(a, b); }
  // Creates or empties for writing.
  static void rewrite(TextFile& f) { f.rewrite(); }
  // Creates or empties for writing unless the name leads to `other`.
  static void rewrite(TextFile& f, const FileId& other) { f.rewrite(other); }
  // Opens for writing, leaving the file as it is, unless the name leads to `other`.
  static void hold(TextFile& f, const FileId& other) { f.hold(other); }
  // Empties a held file.
  static void empty(TextFile& f) { f.empty(); }
  // Drops the line not yet ended.
  static void drop_partial_line(TextFile& f) { f.drop_partial_line(); }
  // Closes.
  static void close(TextFile& f) { f.close(); }
  // Writes out the buffer.
  static void flush(TextFile& f) { f.flush(); }
  // Writes out the buffer and has the data reach the disk.
  static void sync(TextFile& f) { f.sync(); }
  // Writes a text.
  static void write_text(TextFile& f, std::string_view text) { f.write_text(text); }
  // Writes one byte.
  static void write_char(TextFile& f, char c) { f.write_char(c); }
  // Writes an integer.
  static void write_int(TextFile& f, std::int32_t value) { f.write_int(value); }
  // Writes a real in a fixed-width field.
  static void write_fixed(TextFile& f, double value, int width) { f.write_fixed(value, width); }
  // Writes CR LF.
  static void end_line(TextFile& f) { f.end_line(); }
  // Ends a statement.
  static void end_statement(TextFile& f) { f.end_statement(); }
  // Reads up to the line end.
  static std::string read_line(TextFile& f) { return f.read_line(); }
  // Reads up to the line end into `line`, reusing its storage.
  static void read_line(TextFile& f, std::string& line) { f.read_line(line); }
  // Reads up to the line end keeping at most `limit` bytes.
  static void read_line(TextFile& f, std::string& line, std::size_t limit) { f.read_line(line, limit); }
  // Consumes a line.
  static void skip_line(TextFile& f) { f.skip_line(); }
  // Consumes n lines.
  static void skip_lines(TextFile& f, std::size_t n) { f.skip_lines(n); }
  // Copies the line's bytes to `to`; false when the read failed half-way.
  static bool copy_line(TextFile& from, TextFile& to) { return from.copy_line(to); }
  // Hands the bytes left to `sink` as they are, a buffer at a time, while it returns true.
  static void read_bytes_in_pieces(TextFile& f, const std::function<bool(std::string_view)>& sink) {
    f.read_bytes_in_pieces(sink);
  }
  // The size of the open file.
  static std::uint64_t file_size(TextFile& f) { return f.file_size(); }
  // Reads one byte.
  static char read_char(TextFile& f) { return f.read_char(); }
  // Reads an integer.
  static std::int32_t read_int(TextFile& f) { return f.read_int(); }
};

}  // namespace detail

// One item of a write.
inline void put(TextFile& f, std::string_view text) { detail::StatementAccess::write_text(f, text); }
// One item of a write: a C string.
inline void put(TextFile& f, const char* text) { detail::StatementAccess::write_text(f, text); }
// One item of a write: a byte.
inline void put(TextFile& f, char c) { detail::StatementAccess::write_char(f, c); }
// One item of a write: an integer.
inline void put(TextFile& f, std::int32_t value) { detail::StatementAccess::write_int(f, value); }
// One item of a write: a real in its field.
inline void put(TextFile& f, Fixed x) { detail::StatementAccess::write_fixed(f, x.value, x.width); }

// The statement check of an operation on `f`: a failure names the file (not a console)
// and the action (io_failure.h).
inline void check(const TextFile& f, const char* action) {
  if (pending_io_error() == 0) return;  // the usual case, without a call
  note_io_file(f.name(), action);
  io_check();
}

// Writes the items, then checks.
template <class... Items>
void write(TextFile& f, const Items&... items) {
  (put(f, items), ...);
  detail::StatementAccess::end_statement(f);
  check(f, kWriting);
}

// Writes the items and a line end, then checks.
template <class... Items>
void write_line(TextFile& f, const Items&... items) {
  (put(f, items), ...);
  detail::StatementAccess::end_line(f);
  detail::StatementAccess::end_statement(f);
  check(f, kWriting);
}

// Opens for reading unless the name leads to the file `a` or `b` (kAccessDenied), checks.
void open_to_read(TextFile& f, const FileId& a, const FileId& b);
// Writes out the buffer and has the file's data reach its disk, checks.
void sync(TextFile& f);
// Reads a line, skips its line end, checks.
std::string read_whole_line(TextFile& f);
// Reads a line into `line`, reusing its storage, skips its line end, checks.
void read_whole_line(TextFile& f, std::string& line);
// Reads a line keeping at most `limit` bytes of it, skips the rest and its line end, checks.
std::string read_whole_line(TextFile& f, std::size_t limit);
// The same, or nothing when the input ends (its end, a 0x1A) before the line's first byte
// kept, which an empty line ended by its line end is not.
std::optional<std::string> read_line_if_any(TextFile& f, std::size_t limit);
// Skips a line, checks.
void discard_line(TextFile& f);
// Skips n lines, checks once.
void discard_lines(TextFile& f, std::size_t n);
// Copies a line of `from` to `to` in pieces, ends the line in `to`, skips the line end of
// `from`, checks. After a failed read nothing of the line is left in `to`.
void copy_line_to(TextFile& from, TextFile& to);
// Hands the bytes left to `sink` as they are, a buffer at a time, with no line or 0x1A rule,
// until the end or until `sink` returns false; checks (TextFile::read_bytes_in_pieces()).
void read_bytes_in_pieces(TextFile& f, const std::function<bool(std::string_view)>& sink);
// The size of the open file, checks.
std::uint64_t file_size(TextFile& f);
// Reads an integer, skips the rest of its line (also after a bad token), checks.
std::int32_t read_int_line(TextFile& f);
// Reads an integer with no line skip, checks.
std::int32_t read_int(TextFile& f);
// Reads one character, checks.
char read_char(TextFile& f);
// Opens for reading, checks.
void open_to_read(TextFile& f);
// Creates or empties for writing, checks.
void open_to_write(TextFile& f);
// Creates or empties for writing unless the name leads to the file `other`, checks.
void open_to_write(TextFile& f, const FileId& other);
// Opens for writing, locked, leaving what the file holds, unless the name leads to the file
// `other`, checks.
void open_to_hold(TextFile& f, const FileId& other);
// Empties a file opened by open_to_hold(), checks.
void empty_held(TextFile& f);
// Drops the line not yet ended and writes out the whole lines buffered, checks: what a
// dialog stopped half-way leaves, before its file is copied.
void end_at_whole_line(TextFile& f);
// Writes out the buffer, checks.
void flush(TextFile& f);
// Closes, checks.
void close(TextFile& f);
// Writes out the buffer and drops a failure instead of raising it: the last write of a
// console that has nowhere left to report to.
void flush_dropping_error(TextFile& f);

}  // namespace shell
