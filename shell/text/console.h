// The process's two console channels, opened at first use and kept to the end, and the
// start-up that makes console failures reportable instead of fatal (platform/console_start.h).
#pragma once

#include "platform/console_start.h"
#include "shell/text/text_file.h"

namespace shell {

// Standard input and standard output as text channels.
TextFile& console_input();
TextFile& console_output();

// When standard input is a terminal, discards what was typed there and not yet read: in the
// terminal and in the console input channel. A pipe or a file keeps its input.
void drop_typed_ahead();

// The same for the channel `input` reading the handle fd.
void drop_typed_ahead(sys::Handle fd, TextFile& input);

}  // namespace shell
