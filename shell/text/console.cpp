// The console channels of the process, over descriptors 0 and 1, and the process start-up.
#include "shell/text/console.h"

#include <csignal>
#include <unistd.h>

namespace shell {

TextFile& console_input() {
  static auto channel = TextFile::console(STDIN_FILENO, TextFile::Mode::input);
  return *channel;
}

TextFile& console_output() {
  static auto channel = TextFile::console(STDOUT_FILENO, TextFile::Mode::output);
  return *channel;
}

void start_console() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace shell
