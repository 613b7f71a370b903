// The console channels of the process, over its standard input and output, and the drop
// of what was typed ahead; the start-up is each system's own (console_start_*.cpp).
#include "shell/text/console.h"

#include "platform/sys.h"

namespace shell {

// The input shows what the output holds before it waits, as a prompt must show before its
// answer is typed; the output made first is destroyed last, after the input.
TextFile& console_input() {
  static auto channel = [] {
    auto input = TextFile::console(sys::standard(sys::Stream::input), TextFile::Mode::input);
    input->tie(console_output());
    return input;
  }();
  return *channel;
}

// A signal or console event that ends the program leaves what the output holds in whole lines.
TextFile& console_output() {
  static auto channel = [] {
    auto output = TextFile::console(sys::standard(sys::Stream::output), TextFile::Mode::output);
    output->guard_whole_lines();
    return output;
  }();
  return *channel;
}

void drop_typed_ahead(sys::Handle fd, TextFile& input) {
  if (!sys::is_terminal(fd)) return;
  sys::discard_typed_input(fd);  // a terminal gone away has nothing left to drop
  input.drop_typed_ahead();
}

void drop_typed_ahead() { drop_typed_ahead(sys::standard(sys::Stream::input), console_input()); }

}  // namespace shell
