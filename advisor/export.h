// `mirelon --csv FICHIER...`: results for a spreadsheet, one row per file, on standard
// output: UTF-8 with a byte-order mark, ";" between fields, every text quoted, CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/result_figures.h"
#include "shell/runner/options.h"

namespace advisor {

// The figures of the files a list of arguments stands for: a file as it is, a folder for its
// kept results (every name formats::read_kept_name() reads) in the order their runs were made:
// by the time their names carry, then, within one second, by their results' own time (each
// kept result keeps its run's), then by their names' number. A folder that cannot be read, or
// a file, raises shell::IoFailure.
std::vector<ResultFigures> export_figures(const std::vector<std::string>& arguments);

// The whole export of `figures`: the byte-order mark, the header row, a row per result. It is
// UTF-8 throughout: a byte of a file's name that is no UTF-8 is written as U+FFFD.
std::string csv_text(const std::vector<ResultFigures>& figures);

// The --csv option: writes the export of the files the operands stand for and returns the
// exit status: done, failed (a file missing or unreadable, nothing written on standard
// output) or usage (no operand). A figure that a file holds as no number is left empty.
std::optional<int> answer_csv(shell::Command& command);

}  // namespace advisor
