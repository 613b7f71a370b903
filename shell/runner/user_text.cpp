// The user's texts: converted to the locale's charset (UTF-8, code page 850 kept, ASCII for
// any other codeset), each line ended by LF, and written in one go.
#include "shell/runner/user_text.h"

#include <cerrno>
#include <string>

#include "platform/cp850.h"
#include "platform/sys.h"
#include "shell/text/io_failure.h"
#include "shell/text/terminal.h"

namespace shell {

namespace {

// A name made of ASCII only reads the same in every charset: nothing to keep apart.
bool needs_keeping(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Writes `bytes` on the standard stream whole; false with the error pending when it cannot.
bool write_bytes_to(sys::Stream stream, std::string_view bytes) {
  if (sys::write_all(sys::standard(stream), bytes.data(), bytes.size()) == 0) return true;
  set_io_error(errno);
  return false;
}

}  // namespace

// A file's name is in the bytes the user typed and the file system holds, which recoding
// would make another name; shown as the system shows names in messages (sys::shown_name).
void append_keeping(Charset charset, std::string_view line, std::string_view verbatim, std::string& out) {
  if (!needs_keeping(verbatim)) {
    append_cp850_as(charset, line, out);
    return;
  }
  const std::string shown = sys::shown_name(verbatim);
  for (std::string_view::size_type at; (at = line.find(verbatim)) != std::string_view::npos;) {
    append_cp850_as(charset, line.substr(0, at), out);
    out.append(shown);
    line.remove_prefix(at + verbatim.size());
  }
  append_cp850_as(charset, line, out);
}

bool write_user_lines(std::string_view text, std::string_view verbatim) {
  return write_user_lines_to(sys::Stream::output, text, verbatim);
}

bool write_user_lines_to(sys::Stream stream, std::string_view text, std::string_view verbatim) {
  const Charset charset = user_charset();
  std::string shown;
  while (!text.empty()) {
    std::string_view::size_type end = text.find('\n');
    append_keeping(charset, text.substr(0, end), verbatim, shown);
    shown.push_back('\n');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return write_bytes_to(stream, shown);
}

bool write_out_bytes(std::string_view bytes) { return write_bytes_to(sys::Stream::output, bytes); }

}  // namespace shell
