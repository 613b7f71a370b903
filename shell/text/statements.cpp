// Statements over text channels: each operation followed by the statement check.
#include "shell/text/statements.h"

#include "shell/text/io_failure.h"

namespace shell {

std::string readln_line(TextFile& f) {
  std::string line = f.read_line();
  f.skip_line();
  io_check();
  return line;
}

std::string readln_line(TextFile& f, std::size_t limit) {
  std::string line;
  f.read_line(line, limit);
  f.skip_line();
  io_check();
  return line;
}

void readln(TextFile& f) {
  f.skip_line();
  io_check();
}

void readln(TextFile& f, std::size_t n) {
  f.skip_lines(n);
  io_check();
}

void copyln(TextFile& from, TextFile& to) {
  if (from.copy_line(to)) {
    from.skip_line();
    to.end_line();
    to.end_statement();
  }
  io_check();
}

std::int32_t readln_int(TextFile& f) {
  std::int32_t value = f.read_int();
  f.skip_line();
  io_check();
  return value;
}

std::int32_t read_int(TextFile& f) {
  std::int32_t value = f.read_int();
  io_check();
  return value;
}

char read_char(TextFile& f) {
  char c = f.read_char();
  io_check();
  return c;
}

void reset(TextFile& f) {
  f.reset();
  io_check();
}

void rewrite(TextFile& f) {
  f.rewrite();
  io_check();
}

void rewrite(TextFile& f, const FileId& other) {
  f.rewrite(other);
  io_check();
}

void flush(TextFile& f) {
  f.flush();
  io_check();
}

void close(TextFile& f) {
  f.close();
  io_check();
}

}  // namespace shell
