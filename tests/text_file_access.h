// The operations of a channel one by one, without the statement check, for the tests and
// fuzz targets that look at what each of them does (the programs use statements.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/text/text_file.h"

namespace shell {

struct TextFileTestAccess {
  // Opens for reading; a failure stays pending.
  static void reset(TextFile& f) { f.reset(); }
  // Writes out the buffer; a failure stays pending.
  static void flush(TextFile& f) { f.flush(); }
  // Writes CR LF.
  static void end_line(TextFile& f) { f.end_line(); }
  // Drops what was written since the last line end.
  static void drop_partial_line(TextFile& f) { f.drop_partial_line(); }
  // Reads up to the line end, without consuming it.
  static std::string read_line(TextFile& f) { return f.read_line(); }
  // The same into `line`, reusing its storage.
  static void read_line(TextFile& f, std::string& line) { f.read_line(line); }
  // The same keeping at most `limit` bytes.
  static void read_line(TextFile& f, std::string& line, std::size_t limit) { f.read_line(line, limit); }
  // Consumes a line.
  static void skip_line(TextFile& f) { f.skip_line(); }
  // Consumes n lines at once.
  static void skip_lines(TextFile& f, std::size_t n) { f.skip_lines(n); }
  // Copies the line's bytes to `to`; false when the read failed half-way.
  static bool copy_line(TextFile& from, TextFile& to) { return from.copy_line(to); }
  // Reads one byte.
  static char read_char(TextFile& f) { return f.read_char(); }
  // Reads an integer, with no line skip.
  static std::int32_t read_int(TextFile& f) { return f.read_int(); }
};

}  // namespace shell
