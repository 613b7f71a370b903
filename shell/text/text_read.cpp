// Input operations of a text channel. The buffer is scanned with memchr-style searches;
// a 0x1A byte ends the input at the refill that brings it in, and the end is sticky.
#include "shell/text/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "shell/text/io_failure.h"
#include "shell/text/numbers.h"
#include "shell/text/sys.h"

namespace shell {

bool TextFile::refill() {
  if (mode_ != Mode::input) {
    set_io_error(mode_ == Mode::closed ? kFileNotOpen : kNotOpenForInput);
    return false;
  }
  if (eof_) return false;
  pos_ = len_ = 0;
  ssize_t n = sys::read(fd_, buf_.get(), cap_);
  if (n < 0) {
    // A console whose terminal went away has ended; any other failure is reported.
    if (!(console_ && errno == EIO)) {
      set_io_error(errno);
      return false;
    }
    n = 0;
  }
  if (n == 0) {
    eof_ = true;
    return false;
  }
  len_ = static_cast<std::size_t>(n);
  if (const void* stop = std::memchr(buf_.get(), kEndOfFile, len_)) {
    len_ = static_cast<std::size_t>(static_cast<const char*>(stop) - buf_.get());
    eof_ = true;
  }
  return len_ > 0;
}

// True when at least one byte is buffered after refilling as needed.
bool TextFile::available() { return pos_ < len_ || refill(); }

// Completes a line end split over two refills: an LF right after the CR belongs to it.
void TextFile::settle() {
  if (!drop_lf_) return;
  drop_lf_ = false;
  if (available() && buf_[pos_] == '\n') ++pos_;
}

// Position of the next line end in the buffer from `from`, or len_ when there is none.
// A file line ends at CR only; a console line also ends at a lone LF.
std::size_t TextFile::find_line_end(std::size_t from) const {
  const char* begin = buf_.get() + from;
  const char* end = buf_.get() + len_;
  if (!console_) {
    const void* cr = std::memchr(begin, '\r', static_cast<std::size_t>(end - begin));
    return cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - buf_.get()) : len_;
  }
  const char* hit = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
  return static_cast<std::size_t>(hit - buf_.get());
}

void TextFile::read_line(std::string& line) {
  line.clear();
  settle();
  while (available()) {
    std::size_t stop = find_line_end(pos_);
    line.append(buf_.get() + pos_, stop - pos_);
    pos_ = stop;
    if (stop < len_) break;
  }
}

std::string TextFile::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void TextFile::skip_line() {
  settle();
  // After a line read the position is on the line end: no search needed.
  if (pos_ + 1 < len_ && buf_[pos_] == '\r' && buf_[pos_ + 1] == '\n') {
    pos_ += 2;
    return;
  }
  while (available()) {
    std::size_t stop = find_line_end(pos_);
    if (stop == len_) {
      pos_ = len_;
      continue;
    }
    pos_ = stop + 1;
    if (buf_[stop] == '\r') {
      if (pos_ < len_) {
        if (buf_[pos_] == '\n') ++pos_;
      } else {
        drop_lf_ = true;  // decided by the next read, so that a terminal is never waited on here
      }
    }
    return;
  }
}

char TextFile::read_char() {
  settle();
  if (!available()) return kEndOfFile;
  return buf_[pos_++];
}

std::int32_t TextFile::read_int() {
  settle();
  for (;;) {
    if (!available()) return 0;
    if (static_cast<unsigned char>(buf_[pos_]) > 0x20) break;
    ++pos_;
  }
  char token[kMaxIntToken];
  std::size_t n = 0;
  while (n < kMaxIntToken && available() && static_cast<unsigned char>(buf_[pos_]) > 0x20)
    token[n++] = buf_[pos_++];
  auto value = parse_int_token(std::string_view(token, n));
  if (!value) {
    set_io_error(kBadNumber);
    return 0;
  }
  return *value;
}

}  // namespace shell
