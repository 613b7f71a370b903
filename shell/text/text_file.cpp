// Lifecycle of a text channel: naming, opening with the sharing rules, buffering, closing.
// Readers take a shared lock and writers an exclusive one, both without waiting.
#include "shell/text/text_file.h"

#include <cerrno>
#include <sys/stat.h>

#include "shell/text/cp850.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys.h"
#include "shell/text/terminal.h"

namespace shell {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
}

TextFile::TextFile(std::string_view name) { assign(name); }

std::unique_ptr<TextFile> TextFile::console(int fd, Mode mode) {
  auto f = std::make_unique<TextFile>();
  f->console_ = true;
  f->fd_ = fd;
  f->mode_ = mode;
  f->cap_ = kBufferSize;
  f->buf_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  if (mode == Mode::output) {
    f->interactive_ = is_terminal(fd);
    f->utf8_display_ = is_utf8_terminal(fd);
  }
  return f;
}

TextFile::~TextFile() {
  if (console_) {
    if (mode_ == Mode::output) flush();
  } else if (mode_ != Mode::closed) {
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
  fd_ = -1;
  pos_ = len_ = 0;
  eof_ = drop_lf_ = false;
}

// Opens and locks; a folder, a NUL in the name or a lock conflict fails the open.
static int open_locked(const std::string& name, bool for_writing) {
  if (name.find('\0') != std::string::npos) {
    set_io_error(kBadFileName);
    return -1;
  }
  int fd = sys::open_file(name, for_writing);
  if (fd < 0) {
    set_io_error(sys::map_open_errno(errno, name));
    return -1;
  }
  int err = 0;
  int type = sys::file_type(fd);
  if (type < 0)
    err = errno;
  else if (type == S_IFDIR)
    err = kAccessDenied;
  else if (sys::lock(fd, for_writing) != 0)
    err = errno;
  else if (for_writing && type == S_IFREG && sys::truncate(fd) != 0)
    err = errno;
  if (err != 0) {
    sys::close(fd);
    set_io_error(err);
    return -1;
  }
  return fd;
}

void TextFile::open_as(Mode mode) {
  if (console_) return;
  if (mode_ != Mode::closed) close();
  int fd = open_locked(name_, mode == Mode::output);
  if (fd < 0) return;
  fd_ = fd;
  mode_ = mode;
  if (!buf_) buf_ = std::make_unique_for_overwrite<char[]>(cap_ = kBufferSize);
}

void TextFile::reset() { open_as(Mode::input); }

void TextFile::rewrite() { open_as(Mode::output); }

void TextFile::close() {
  if (console_) {
    flush();
    return;
  }
  if (mode_ == Mode::closed) return;
  if (mode_ == Mode::output) flush();
  if (sys::close(fd_) != 0) set_io_error(errno);
  release();
}

void TextFile::flush() {
  if (mode_ != Mode::output || len_ == 0) return;
  int r;
  if (utf8_display_) {
    std::string shown;
    append_cp850_as_utf8(std::string_view(buf_.get(), len_), shown);
    r = sys::write_all(fd_, shown.data(), shown.size());
  } else {
    r = sys::write_all(fd_, buf_.get(), len_);
  }
  if (r != 0) set_io_error(errno);
  len_ = 0;
}

void TextFile::end_statement() {
  if (interactive_) flush();
}

}  // namespace shell
