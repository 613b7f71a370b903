// The category letters of the twelve life events and the advisor's passes over a result,
// shared by the advisor's marker scan and the bank check, which predicts what it counts.
#pragma once

#include <array>
#include <string_view>

namespace formats {

// The advisor's passes over a result file, one for each question it holds.
inline constexpr int kScanPasses = 80;

// Length of every letter row: the letters, then blanks.
inline constexpr int kLetterRowLength = 18;

// The letter row of each event, event 1 first. A blank belongs to every row but event 9's,
// which stored result files rely on.
inline constexpr std::array<std::string_view, 12> kLetterRows = {
    "bhABdD            ", "fgG               ", "ibBAGH            ", "abAB              ",
    "cdCD              ", "dH                ", "efiA              ", "efgAGdD           ",
    "abcdefghiABCDEFGHI", "hbBE              ", "bdfBD             ", "abdBD             "};

static_assert(
    [] {
      for (std::string_view row : kLetterRows)
        if (row.size() != kLetterRowLength) return false;
      return true;
    }(),
    "every letter row has 18 positions");

// Whether `c` is one of the 18 positions of the row of `event` (1 to 12).
constexpr bool letter_in_row(int event, char c) {
  return kLetterRows[static_cast<std::size_t>(event - 1)].find(c) != std::string_view::npos;
}

}  // namespace formats
