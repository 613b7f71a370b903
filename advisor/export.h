// `mirelon --csv FICHIER...`: results for a spreadsheet, one row per file, on standard
// output: UTF-8 with a byte-order mark, ";" between fields, RFC 4180 quoting, CR LF line ends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/result_figures.h"

namespace advisor {

// The files a list of arguments stands for: a file as it is, a folder for its resultat*.txt
// files in name order. A folder that cannot be read raises shell::IoFailure.
std::vector<std::string> export_files(const std::vector<std::string>& arguments);

// The whole export of `figures`: the byte-order mark, the header row, a row per result.
std::string csv_text(const std::vector<ResultFigures>& figures);

// When the first argument is --csv, writes the export of the files that follow and returns
// the exit status; otherwise nullopt.
std::optional<int> answer_csv(int argc, char** argv);

}  // namespace advisor
