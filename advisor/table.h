// `mirelon --tableau FICHIER [FICHIER2]`: one or two results at a glance, with no dialog:
// the score and its complement, then each event's counts as the dialog prints them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/result_figures.h"
#include "shell/runner/options.h"

namespace advisor {

// The table of the results `figures` (one or two side by side, each read with its score), code
// page 850, lines ended by '\n', each within 79 columns but the lines naming the files and
// their clients.
std::string table_text(const std::vector<ResultFigures>& figures);

// The --tableau option: prints the table of the one or two files the operands name, in the
// user's charset, and returns the exit status: done, failed (a file missing or unreadable,
// its message on standard error) or usage (no file, or more than two).
std::optional<int> answer_table(shell::Command& command);

}  // namespace advisor
