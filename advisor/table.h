// `mirelon --tableau FICHIER [FICHIER2]`: one or two results at a glance, with no dialog:
// the score and its complement, then each event's counts as the dialog prints them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/result_figures.h"

namespace advisor {

// The table of the results `figures` (one or two side by side), code page 850, lines ended by
// '\n', each within 79 columns but the lines naming the files.
std::string table_text(const std::vector<ResultFigures>& figures);

// When the first argument is --tableau, prints the table of the files that follow in the
// user's charset and returns the exit status; otherwise nullopt.
std::optional<int> answer_table(int argc, char** argv);

}  // namespace advisor
