// A dialog run over the console channels of tests/support/channels.h; the transcript is taken
// after the failure too, so that tests see what was shown before it.
#include "tests/support/dialog_run.h"

#include "tests/support/channels.h"
#include "tests/support/failure_code.h"

namespace testing_support {

DialogRun run_dialog(std::string_view input,
                     const std::function<void(shell::TextFile& in, shell::TextFile& out)>& dialog) {
  ConsoleFrom in(input);
  ConsoleTo out;
  DialogRun r;
  r.failure = code_of([&] { dialog(in.channel(), out.channel()); });
  r.console = out.text();
  return r;
}

}  // namespace testing_support
