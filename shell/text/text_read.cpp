// Input operations of a text channel. The buffer is searched for line ends and the 0x1A byte
// together, and only as far as a read consumes: a 0x1A ends the input where a read reaches
// it, and the end is sticky.
#include "shell/text/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/sys.h"
#include "shell/text/io_failure.h"
#include "shell/text/line_scan.h"
#include "shell/text/numbers.h"

namespace shell {

bool TextFile::refill() {
  if (mode_ != Mode::input) {
    set_io_error(mode_ == Mode::closed ? kFileNotOpen : kNotOpenForInput);
    return false;
  }
  if (eof_) return false;
  if (tied_) {
    tied_->flush();
    // The read statement reports the failed write at once, without waiting for an answer to
    // a question that nobody saw.
    if (pending_io_error() != 0) return false;
  }
  pos_ = len_ = 0;
  std::ptrdiff_t n = sys::read(fd_, buf_.get(), cap_);
  if (n < 0) {
    // A console whose terminal went away has ended; any other failure is reported.
    if (!(console_ && sys::terminal_gone(errno))) {
      read_failed_ = true;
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
  return true;
}

// True when at least one byte is buffered after refilling as needed.
bool TextFile::available() { return pos_ < len_ || refill(); }

// The 0x1A at `at` ends the input: nothing from it on is ever read.
void TextFile::end_at(std::size_t at) {
  pos_ = len_ = at;
  eof_ = true;
}

// Completes a line end split over two refills: an LF right after the CR belongs to it.
void TextFile::settle() {
  if (!drop_lf_) return;
  drop_lf_ = false;
  if (available() && buf_[pos_] == kLf) ++pos_;
}

// Position of the next line end or 0x1A in the buffer from `from`, or len_ when there is none.
// A file line ends at CR only; a console line also ends at a lone LF.
std::size_t TextFile::find_line_end(std::size_t from) const {
  if (console_) return from + scan::console_stop(buf_.get() + from, len_ - from);
  return from + scan::file_line_ends(buf_.get() + from, len_ - from, 1).at;
}

// Consumes the line end or 0x1A found at `stop`; a CR at the buffer's end leaves its LF to
// the next read, so that a terminal is never waited on here.
void TextFile::finish_line_end(std::size_t stop) {
  if (buf_[stop] == kEndOfFile) {
    end_at(stop);
    return;
  }
  pos_ = stop + 1;
  if (buf_[stop] != kCr) return;
  if (pos_ < len_) {
    if (buf_[pos_] == kLf) ++pos_;
  } else {
    drop_lf_ = true;
  }
}

void TextFile::read_line(std::string& line, std::size_t limit) {
  line.clear();
  settle();
  while (available()) {
    std::size_t stop = find_line_end(pos_);
    line.append(buf_.get() + pos_, std::min(stop - pos_, limit - line.size()));
    pos_ = stop;
    if (stop < len_) {
      if (buf_[stop] == kEndOfFile) end_at(stop);
      break;
    }
  }
}

void TextFile::read_line(std::string& line) { read_line(line, line.max_size()); }

std::string TextFile::read_line() {
  std::string line;
  read_line(line);
  return line;
}

void TextFile::skip_line() {
  settle();
  // After a line read the position is on the line end: no search needed.
  if (pos_ + 1 < len_ && is_line_end(buf_.get() + pos_)) {
    pos_ += 2;
    return;
  }
  while (available()) {
    std::size_t stop = find_line_end(pos_);
    if (stop == len_) {
      pos_ = len_;
      continue;
    }
    finish_line_end(stop);
    return;
  }
}

void TextFile::skip_lines(std::size_t n) {
  if (n == 0) return;
  if (console_) {
    // Console input is short: line by line, and never past its end.
    for (; n > 0 && (drop_lf_ || available()); --n) skip_line();
    return;
  }
  settle();
  // One search per buffer for the n-th CR: a file line ends at CR only.
  while (available()) {
    scan::Stop s = scan::file_line_ends(buf_.get() + pos_, len_ - pos_, n);
    std::size_t stop = pos_ + s.at;
    if (s.end) {
      end_at(stop);
      return;
    }
    if (s.left == 0) {
      finish_line_end(stop);
      return;
    }
    n = s.left;
    pos_ = len_;
  }
}

bool TextFile::copy_line(TextFile& to) {
  settle();
  while (available()) {
    std::size_t stop = find_line_end(pos_);
    to.put(buf_.get() + pos_, stop - pos_);
    pos_ = stop;
    if (stop < len_) {
      if (buf_[stop] == kEndOfFile) end_at(stop);
      return true;
    }
  }
  if (eof_) return true;
  to.drop_partial_line();  // the read failed half-way: no part of the line may stay
  return false;
}

void TextFile::read_bytes_in_pieces(const std::function<bool(std::string_view)>& sink) {
  settle();
  while (available()) {
    const std::string_view piece(buf_.get() + pos_, len_ - pos_);
    pos_ = len_;
    if (!sink(piece)) return;
  }
}

std::uint64_t TextFile::file_size() {
  sys::FileStatus st;
  if (mode_ == Mode::closed || sys::status(fd_, st) != 0) {
    set_io_error(mode_ == Mode::closed ? kFileNotOpen : errno);
    return 0;
  }
  return st.size;
}

char TextFile::read_char() {
  settle();
  if (!available()) return kEndOfFile;
  if (buf_[pos_] == kEndOfFile) {
    end_at(pos_);
    return kEndOfFile;
  }
  return buf_[pos_++];
}

std::int32_t TextFile::read_int() {
  settle();
  for (;;) {
    if (!available()) return 0;
    if (static_cast<unsigned char>(buf_[pos_]) > 0x20) break;
    if (buf_[pos_] == kEndOfFile) {
      end_at(pos_);
      return 0;
    }
    ++pos_;
  }
  // A token stops at any byte up to 0x20, a 0x1A among them.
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

namespace shell {

void TextFile::drop_typed_ahead() {
  if (mode_ != Mode::input) return;
  const char* rest = buf_.get() + pos_;
  const void* end = pos_ < len_ ? std::memchr(rest, kEndOfFile, len_ - pos_) : nullptr;
  if (end) {
    end_at(static_cast<std::size_t>(static_cast<const char*>(end) - buf_.get()));
    return;
  }
  pos_ = len_;
  drop_lf_ = false;
}

}  // namespace shell
