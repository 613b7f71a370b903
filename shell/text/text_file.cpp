// Lifecycle of a text channel: naming, opening with the sharing rules, buffering, closing.
// Readers take a shared lock and writers an exclusive one, both without waiting.
#include "shell/text/text_file.h"

#include <cerrno>

#include "platform/cp850.h"
#include "platform/exit_guard.h"
#include "platform/sys.h"
#include "shell/text/io_failure.h"
#include "shell/text/terminal.h"

namespace shell {
TextFile::TextFile(std::string_view name) { assign(name); }

TextFile::TextFile(WholeName name) { assign(name); }

std::unique_ptr<TextFile> TextFile::console(sys::Handle fd, Mode mode) {
  auto f = std::make_unique<TextFile>();
  f->console_ = true;
  f->fd_ = fd;
  f->mode_ = mode;
  f->cap_ = kBufferSize;
  f->buf_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  if (mode == Mode::output) {
    f->interactive_ = sys::is_terminal(fd);
    f->display_ = f->interactive_ ? user_charset() : Charset::cp850;
  }
  return f;
}

TextFile::~TextFile() {
  if (console_) {
    if (mode_ == Mode::output) flush();
    if (guarded_) unguard_console(buf_.get());
  } else if (mode_ != Mode::closed) {
    // A channel left without its close (a failure on the way) keeps whole lines only.
    drop_partial_line();
    int pending = take_io_error();
    close();
    take_io_error();
    set_io_error(pending);
  }
}

void TextFile::assign(std::string_view name) {
  name_.assign(name.substr(0, kMaxFileName));
}

void TextFile::release() {
  mode_ = Mode::closed;
  fd_ = sys::kNoHandle;
  pos_ = len_ = 0;
  written_ = line_mark_ = line_reached_ = 0;
  broken_ = 0;
  eof_ = drop_lf_ = read_failed_ = false;
}

void TextFile::open_as(Mode mode, OpenFor how, const FileId& refuse, const FileId& refuse_too) {
  if (console_) return;
  if (mode_ != Mode::closed) close();
  sys::Handle fd = open_named(name_, how, refuse, identity_, refuse_too);
  if (fd < 0) return;
  fd_ = fd;
  mode_ = mode;
  if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(cap_ = kBufferSize);
  if (mode == Mode::output && how == OpenFor::writing) guard_output(fd, 0);  // a signal leaves whole lines of it only
}

void TextFile::reset() { open_as(Mode::input, OpenFor::reading, FileId{}); }

void TextFile::reset(const FileId& a, const FileId& b) { open_as(Mode::input, OpenFor::reading, a, b); }

void TextFile::sync() {
  if (console_ || mode_ != Mode::output) return;
  flush();
  if (broken_ == 0 && sys::sync(fd_) != 0) set_io_error(errno);
}

void TextFile::rewrite() { open_as(Mode::output, OpenFor::writing, FileId{}); }

void TextFile::rewrite(const FileId& other) { open_as(Mode::output, OpenFor::writing, other); }

void TextFile::hold(const FileId& other) { open_as(Mode::output, OpenFor::holding, other); }

void TextFile::empty() {
  if (console_ || mode_ != Mode::output) return;
  guard_output(fd_, 0);
  cut_to(0);
}

bool TextFile::only_blanks_left() {
  settle();
  for (;;) {
    if (!available()) return true;
    if (static_cast<unsigned char>(buf_[pos_]) > 0x20) return false;
    if (buf_[pos_] == kEndOfFile) return true;  // left for the reader, which ends there
    ++pos_;
  }
}

void TextFile::close() {
  if (console_) {
    flush();
    return;
  }
  if (mode_ == Mode::closed) return;
  if (mode_ == Mode::output) flush();
  sys::Handle fd = fd_;
  if (mode_ == Mode::output) unguard_output(fd);  // before the number can be reused
  if (sys::close(fd) != 0) set_io_error(errno);
  release();
}

void TextFile::guard_whole_lines() {
  if (!console_ || mode_ != Mode::output || interactive_) return;
  guarded_ = true;
  guard_console(fd_, buf_.get());
}

void TextFile::flush() {
  if (mode_ != Mode::output || len_ == 0) return;
  // An ending event writes none of these bytes from now on: this write does.
  if (guarded_) console_mark(buf_.get(), 0);
  std::size_t n = len_;
  len_ = 0;
  if (display_ != Charset::cp850) {
    std::string shown;
    append_cp850_as(display_, std::string_view(buf_.get(), n), shown);
    if (sys::write_all(fd_, shown.data(), shown.size()) != 0)
      set_io_error(errno);
    else
      written_ += n;  // counted in the channel's own bytes, as line ends are
    return;
  }
  write_out(buf_.get(), n);
}

// Every byte bound for a named file passes here. A write that fails, even part-way, leaves
// the file cut back to its last whole line, and the channel writes nothing more: the file
// always holds whole lines only.
void TextFile::write_out(const char* data, std::size_t n) {
  if (broken_ != 0) {
    set_io_error(broken_);
    return;
  }
  std::size_t done = 0;
  if (sys::write_all(fd_, data, n, &done) == 0) {
    written_ += n;
    if (line_mark_ <= written_ && line_reached_ != line_mark_) {
      line_reached_ = line_mark_;
      if (!console_) guard_mark(fd_, static_cast<sys::Offset>(line_reached_));
    }
    return;
  }
  set_io_error(errno);
  if (console_) return;
  broken_ = errno;
  // The last line end among the bytes that did reach the file.
  std::uint64_t keep = line_reached_;
  for (std::size_t i = done; i >= 2; --i) {
    if (is_line_end(data + i - 2)) {
      keep = written_ + i;
      break;
    }
  }
  cut_to(keep);
}

// Cuts a named file back to `length`, the end of a whole line, and drops the buffer.
void TextFile::cut_to(std::uint64_t length) {
  len_ = 0;
  written_ = line_mark_ = line_reached_ = length;
  guard_mark(fd_, static_cast<sys::Offset>(length));
  if (sys::truncate(fd_, static_cast<sys::Offset>(length)) != 0 || sys::seek(fd_, static_cast<sys::Offset>(length)) != 0)
    set_io_error(errno);
}

void TextFile::drop_partial_line() {
  if (mode_ != Mode::output || broken_ != 0) return;
  if (line_mark_ >= written_) {
    len_ = static_cast<std::size_t>(line_mark_ - written_);  // the partial line is still buffered
    return;
  }
  if (console_)
    len_ = 0;  // what a console has shown stays; the rest of the line is dropped
  else
    cut_to(line_mark_);
}

void TextFile::end_statement() {
  if (interactive_) flush();
}

}  // namespace shell
