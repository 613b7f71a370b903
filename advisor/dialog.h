// The advice dialog: asks for a result file, reads its per-mille score, then for each
// chosen event prints advice, the matching category letters and their counts.
#pragma once

#include "shell/text/text_file.h"

namespace advisor {

// Runs one whole advice dialog over the given console channels, in the current directory.
// Failures leave as shell::IoFailure; the reference file is closed on the way out.
void run_advisor(shell::TextFile& in, shell::TextFile& out);

// The same over the process's console.
void advisor_dialog();

}  // namespace advisor
