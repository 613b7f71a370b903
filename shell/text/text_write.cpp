// Output operations of a text channel: bytes go to the buffer, which is written out when full.
#include "shell/text/numbers.h"
#include "shell/text/text_file.h"

#include <cerrno>
#include <cstring>

#include "platform/exit_guard.h"
#include "platform/sys.h"
#include "shell/text/io_failure.h"

namespace shell {

void TextFile::put(const char* data, std::size_t n) {
  if (mode_ != Mode::output) {
    set_io_error(mode_ == Mode::closed ? kFileNotOpen : kNotOpenForOutput);
    return;
  }
  if (broken_ != 0) {
    set_io_error(broken_);
    return;
  }
  // Bytes that fill a whole buffer go straight out, after what is buffered.
  bool straight = n >= cap_ && display_ == Charset::cp850;
  if (n > cap_ - len_ || straight) {
    flush();
    if (broken_ != 0) return;
    if (straight) {
      write_out(data, n);
      return;
    }
  }
  while (n > 0) {
    std::size_t room = cap_ - len_;
    std::size_t take = n < room ? n : room;
    std::memcpy(buf_.get() + len_, data, take);
    len_ += take;
    data += take;
    n -= take;
    if (len_ == cap_) {
      flush();
      if (broken_ != 0) return;
    }
  }
}

void TextFile::write_text(std::string_view text) { put(text.data(), text.size()); }

void TextFile::write_char(char c) { put(&c, 1); }

void TextFile::write_int(std::int32_t value) { write_text(format_int(value)); }

void TextFile::write_fixed(double value, int width) { write_text(format_fixed(value, width)); }

void TextFile::end_line() {
  put(kLineEnd.data(), kLineEnd.size());
  line_mark_ = written_ + len_;
  if (guarded_) console_mark(buf_.get(), len_);  // the buffer holds whole lines up to here
}

}  // namespace shell
