// The advice dialog: asks for a result file, reads its per-mille score, then for each
// chosen event prints advice, the matching category letters and their counts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "shell/text/text_file.h"

namespace advisor {

// Receives the one-line warning (code page 850) about a reference file that is not a complete
// result, and that file's name as typed, which the warning holds in the user's own bytes.
using ResultWarning = std::function<void(const std::string& text, std::string_view name)>;

// Runs one whole advice dialog over the given console channels, in the current directory.
// Failures leave as shell::IoFailure; the reference file is closed on the way out. With
// `warn`, a reference file whose score was read and that is not a complete result is told
// to `warn` before the first question.
void run_advisor(shell::TextFile& in, shell::TextFile& out, const ResultWarning& warn = {});

// The same over the process's console, a warning going to standard error.
void advisor_dialog();

}  // namespace advisor
