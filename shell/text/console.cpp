// The console channels of the process, over descriptors 0 and 1, and the process start-up.
#include "shell/text/console.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "shell/text/sys.h"

namespace shell {

TextFile& console_input() {
  static auto channel = TextFile::console(STDIN_FILENO, TextFile::Mode::input);
  return *channel;
}

TextFile& console_output() {
  static auto channel = TextFile::console(STDOUT_FILENO, TextFile::Mode::output);
  return *channel;
}

void drop_typed_ahead(int fd, TextFile& input) {
  if (!sys::is_terminal(fd)) return;
  sys::discard_typed_input(fd);  // a terminal gone away has nothing left to drop
  input.drop_typed_ahead();
}

void drop_typed_ahead() { drop_typed_ahead(STDIN_FILENO, console_input()); }

void start_console() {
  // A closed standard stream gets /dev/null, so that no named file opened later takes its
  // descriptor (console text written into the result file). The lowest free descriptor is
  // the one being filled, since those below it are open by then.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    if (!sys::is_open(fd)) sys::open_path("/dev/null", O_RDWR);
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // a file at the size limit fails its write with EFBIG
}

}  // namespace shell
