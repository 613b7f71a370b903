// Statements over text channels: each operation followed by the statement check.
#include "shell/text/statements.h"

#include "shell/text/io_failure.h"

namespace shell {

using detail::StatementAccess;

namespace {

// What a read gave, once the statement check after it has passed.
template <class Value>
Value checked(TextFile& f, Value value) {
  // The argument is evaluated before this call, so an error the read left is already pending here;
  // the check then raises and the value never reaches the caller.
  check(f, kReading);
  return value;
}

}  // namespace

std::string read_whole_line(TextFile& f) {
  std::string line = StatementAccess::read_line(f);
  // The read stops in front of the line end; without this skip the next read would find an empty
  // line there.
  StatementAccess::skip_line(f);
  check(f, kReading);
  return line;
}

void read_whole_line(TextFile& f, std::string& line) {
  StatementAccess::read_line(f, line);
  StatementAccess::skip_line(f);
  check(f, kReading);
}

std::string read_whole_line(TextFile& f, std::size_t limit) {
  // An ended input and an empty line both come back as an empty string here; only
  // read_line_if_any() tells them apart.
  return read_line_if_any(f, limit).value_or(std::string());
}

std::optional<std::string> read_line_if_any(TextFile& f, std::size_t limit) {
  std::string line;
  StatementAccess::read_line(f, line, limit);
  // The read stops at a line end, a 0x1A or the end; only the last two leave the input ended.
  const bool none = line.empty() && f.ended();
  // Comes after the test above: skipping the line end of an empty last line could leave the input
  // ended, and that line would pass for none. It also drops what exceeded the limit.
  StatementAccess::skip_line(f);
  check(f, kReading);
  if (none) return std::nullopt;
  return line;
}

void discard_line(TextFile& f) {
  StatementAccess::skip_line(f);
  check(f, kReading);
}

void discard_lines(TextFile& f, std::size_t n) {
  StatementAccess::skip_lines(f, n);
  check(f, kReading);
}

void copy_line_to(TextFile& from, TextFile& to) {
  if (StatementAccess::copy_line(from, to)) {
    StatementAccess::skip_line(from);
    StatementAccess::end_line(to);
    StatementAccess::end_statement(to);
  }
  // One pending error serves both files, so the reading side is asked first to have the failure
  // name the right file and action.
  if (from.read_failed())
    check(from, kReading);
  else
    check(to, kWriting);
}

void read_bytes_in_pieces(TextFile& f, const std::function<bool(std::string_view)>& sink) {
  StatementAccess::read_bytes_in_pieces(f, sink);
  check(f, kReading);
}

std::uint64_t file_size(TextFile& f) { return checked(f, StatementAccess::file_size(f)); }

std::int32_t read_int_line(TextFile& f) {
  std::int32_t value = StatementAccess::read_int(f);
  // Skipped before the check can raise, so after a bad token the next read still starts on a new
  // line.
  StatementAccess::skip_line(f);
  check(f, kReading);
  return value;
}

std::int32_t read_int(TextFile& f) { return checked(f, StatementAccess::read_int(f)); }

char read_char(TextFile& f) { return checked(f, StatementAccess::read_char(f)); }

void open_to_read(TextFile& f) {
  StatementAccess::reset(f);
  check(f, kReading);
}

void open_to_read(TextFile& f, const FileId& a, const FileId& b) {
  StatementAccess::reset(f, a, b);
  check(f, kReading);
}

void sync(TextFile& f) {
  StatementAccess::sync(f);
  check(f, kWriting);
}

void open_to_write(TextFile& f) {
  StatementAccess::rewrite(f);
  check(f, kWriting);
}

void open_to_write(TextFile& f, const FileId& other) {
  StatementAccess::rewrite(f, other);
  check(f, kWriting);
}

void open_to_hold(TextFile& f, const FileId& other) {
  StatementAccess::hold(f, other);
  check(f, kWriting);
}

void empty_held(TextFile& f) {
  StatementAccess::empty(f);
  check(f, kWriting);
}

void end_at_whole_line(TextFile& f) {
  StatementAccess::drop_partial_line(f);
  StatementAccess::flush(f);
  check(f, kWriting);
}

void flush(TextFile& f) {
  StatementAccess::flush(f);
  check(f, kWriting);
}

void close(TextFile& f) {
  // Taken before the close, while the mode still tells what the file was open for.
  const char* action = f.mode() == TextFile::Mode::output ? kWriting : kReading;
  StatementAccess::close(f);
  check(f, action);
}

void flush_dropping_error(TextFile& f) {
  StatementAccess::flush(f);
  // Taking the error clears it, so a later check does not raise it against another operation.
  take_io_error();
}

}  // namespace shell
