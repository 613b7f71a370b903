// The figures of one result file as the advice dialog would give them, for the table and the
// export: whose it is, whether it is whole and answered, its scores, and G and P for each event.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "advisor/catalogue.h"
#include "advisor/reference_reads.h"

namespace advisor {

struct ResultFigures {
  std::string name;                    // the file's name, as given
  std::string client;                  // the client's code its kept name carries, empty for none
  std::time_t modified{};              // its last change
  std::int64_t modified_ns = 0;        // the same to the nanosecond
  int answered = 0;                    // its questions answered (formats/answered_questions.h)
  // Whole by the complete-result rule, with all its questions answered (the advisor's warning
  // judges alike).
  bool complete = false;
  std::optional<std::int32_t> score;   // S, read as the dialog reads it; nothing when no number
  // The first three scores of a whole file, each nothing when it is no number (or not read).
  std::array<std::optional<std::int32_t>, 3> percentages{};
  std::array<EventCounts, kEvents> counts{};  // the dialog's G and P for events 1 to 12
};

// What a reading needs: the table fails on a score that is no number, as the dialog does;
// the export leaves any figure it cannot read out of its row.
enum class ScoreRead { required, optional };

// Reads the figures of the result file `name` (its real name, with its extension, used whole),
// opened once and read into memory. A missing or unreadable file, or with ScoreRead::required a
// per-mille score that is no number, raises shell::IoFailure naming the file.
ResultFigures read_figures(const std::string& name, ScoreRead need = ScoreRead::required);

// The figures of a result file's `bytes`, named `name`; the score's failure as above.
ResultFigures figures_of(const std::string& name, std::string_view bytes, ScoreRead need);

}  // namespace advisor
