// Statements over text channels: each operation followed by the statement check.
#include "shell/text/statements.h"

#include "shell/text/io_failure.h"

namespace shell {

std::string readln_line(TextFile& f) {
  std::string line = f.read_line();
  f.skip_line();
  check(f, kReading);
  return line;
}

std::string readln_line(TextFile& f, std::size_t limit) {
  std::string line;
  f.read_line(line, limit);
  f.skip_line();
  check(f, kReading);
  return line;
}

void readln(TextFile& f) {
  f.skip_line();
  check(f, kReading);
}

void readln(TextFile& f, std::size_t n) {
  f.skip_lines(n);
  check(f, kReading);
}

void copyln(TextFile& from, TextFile& to) {
  if (from.copy_line(to)) {
    from.skip_line();
    to.end_line();
    to.end_statement();
  }
  if (from.read_failed())
    check(from, kReading);
  else
    check(to, kWriting);
}

std::size_t read_line_in_pieces(TextFile& f, const std::function<void(std::string_view)>& sink) {
  std::size_t end = f.read_line_in_pieces(sink);
  check(f, kReading);
  return end;
}

std::uint64_t file_size(TextFile& f) {
  std::uint64_t size = f.file_size();
  check(f, kReading);
  return size;
}

std::int32_t readln_int(TextFile& f) {
  std::int32_t value = f.read_int();
  f.skip_line();
  check(f, kReading);
  return value;
}

std::int32_t read_int(TextFile& f) {
  std::int32_t value = f.read_int();
  check(f, kReading);
  return value;
}

char read_char(TextFile& f) {
  char c = f.read_char();
  check(f, kReading);
  return c;
}

void reset(TextFile& f) {
  f.reset();
  check(f, kReading);
}

void reset(TextFile& f, const FileId& a, const FileId& b) {
  f.reset(a, b);
  check(f, kReading);
}

void sync(TextFile& f) {
  f.sync();
  check(f, kWriting);
}

void rewrite(TextFile& f) {
  f.rewrite();
  check(f, kWriting);
}

void rewrite(TextFile& f, const FileId& other) {
  f.rewrite(other);
  check(f, kWriting);
}

void flush(TextFile& f) {
  f.flush();
  check(f, kWriting);
}

void close(TextFile& f) {
  const char* action = f.mode() == TextFile::Mode::output ? kWriting : kReading;
  f.close();
  check(f, action);
}

}  // namespace shell
