// The figures of one result file as the advice dialog would give them, for the table and the
// export: its completeness, its scores, and G and P for each of the twelve events.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "advisor/catalogue.h"
#include "advisor/reference_reads.h"

namespace advisor {

struct ResultFigures {
  std::string name;                           // the file's name, as given
  std::time_t modified{};                     // its last change
  bool complete = false;                      // the complete-result rule (formats/complete_result.h)
  std::int32_t score = 0;                     // S, read as the dialog reads it
  std::array<std::int32_t, 3> percentages{};  // the first three scores, read when complete
  std::array<EventCounts, kEvents> counts{};  // the dialog's G and P for events 1 to 12
};

// Reads the figures of the result file `name` (its real name, with its extension). A missing
// or unreadable file, or a score that is no number, raises shell::IoFailure naming the file.
ResultFigures read_figures(const std::string& name);

}  // namespace advisor
