// The user's texts: converted to the locale's charset (UTF-8, code page 850 kept, ASCII for
// any other codeset), each line ended by LF, and written in one go.
#include "shell/runner/user_text.h"

#include <cerrno>
#include <string>
#include <unistd.h>

#include "shell/text/cp850.h"
#include "shell/text/io_failure.h"
#include "shell/text/sys.h"
#include "shell/text/terminal.h"

namespace shell {

bool write_user_lines(std::string_view text) {
  const Charset charset = user_charset();
  std::string shown;
  while (!text.empty()) {
    std::string_view::size_type end = text.find('\n');
    append_cp850_as(charset, text.substr(0, end), shown);
    shown.push_back('\n');
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  if (sys::write_all(STDOUT_FILENO, shown.data(), shown.size()) == 0) return true;
  set_io_error(errno);
  return false;
}

}  // namespace shell
