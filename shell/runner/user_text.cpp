// Writes a user text through the console output channel, one CR LF line per '\n' line.
#include "shell/runner/user_text.h"

#include "shell/text/console.h"
#include "shell/text/statements.h"

namespace shell {

bool write_user_lines(std::string_view text) {
  try {
    TextFile& out = console_output();
    while (!text.empty()) {
      std::string_view::size_type end = text.find('\n');
      writeln(out, text.substr(0, end));
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    flush(out);
    return true;
  } catch (const IoFailure& failure) {
    set_io_error(failure.code());  // left pending for a caller that reports it
    return false;
  }
}

}  // namespace shell
