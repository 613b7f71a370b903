// Runs a dialog in-process over test console channels: the typed input goes in as a
// redirected standard input, and the transcript and failure code come back.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/text/text_file.h"

namespace testing_support {

struct DialogRun {
  std::string console;  // everything the dialog wrote to its console output
  int failure = 0;      // the code of the I/O failure that ended it, or 0
};

// Runs `dialog` with a console input over `input` and a console output, in the current folder.
DialogRun run_dialog(std::string_view input,
                     const std::function<void(shell::TextFile& in, shell::TextFile& out)>& dialog);

}  // namespace testing_support
