// What the advisor's marker scan does over a result file: its 80 passes, each looking for
// the next "l" or "g", reading the letter after it and, on a match, the answer line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "formats/letter_rows.h"

namespace bank_check {

// One pass that found a marker.
struct ScanHit {
  std::size_t at;             // offset of the marker in the result file
  char letter;                // the byte after it (a CR when the marker ends its line)
  bool counted;               // the letter is in the event's row: the answer is read
  std::size_t answer_at = 0;  // offset of the byte taken as the answer, when counted
};

// The passes of the scan for `event` (1 to 12) over `result`, in order; fewer than 80 when
// the file ends first.
std::vector<ScanHit> scan_result(std::string_view result, int event);

// The result file a run writes for `code_lines` in this order, every answer "1/1": each code
// line and its answer line, then the four score lines. `starts` gets each code line's offset.
std::string result_for(const std::vector<std::string_view>& code_lines, std::vector<std::size_t>& starts);

}  // namespace bank_check
