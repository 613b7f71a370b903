// The reads the advice dialog makes of a reference file, the score and the marker scan, in
// one place: the dialog, the table and the export all count with them, so they never disagree.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>


#include "shell/text/text_file.h"

namespace advisor {

// The per-mille score S: opens `ref`, reads it after the label of the result's last line,
// closes. A file of fewer lines gives 0; a token that is no number raises kBadNumber.
std::int32_t read_score(shell::TextFile& ref);

// The same read over a file's bytes; nothing when the token is no number.
std::optional<std::int32_t> read_score(std::string_view bytes);

// 1000 - S, wrapping as 32-bit integers do (the score is any 32-bit value a file holds).
std::int32_t score_complement(std::int32_t score);

// What one scan counted: the matching questions answered 3 (G, "groupe") and the others
// (P, "personnes").
struct EventCounts {
  int group = 0, persons = 0;
};

// The marker scan for `event` (1 to 12): opens `ref` from its start and makes its passes,
// writing each matching letter to `echo` when one is given (at once, as the dialog shows it).
// The file is left open: the caller closes it.
EventCounts scan_markers(shell::TextFile& ref, int event, shell::TextFile* echo = nullptr);

// The same scan over a file's bytes, from their start.
EventCounts scan_markers(std::string_view bytes, int event);

}  // namespace advisor
