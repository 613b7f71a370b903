// The score read and the marker scan, as the advice dialog makes them: character reads,
// line skips and the integer reader of the text layer, step for step.
#include "advisor/reference_reads.h"

#include "advisor/catalogue.h"
#include "formats/letter_rows.h"
#include "formats/result_format.h"
#include "shell/text/statements.h"

namespace advisor {

std::int32_t read_score(shell::TextFile& ref) {
  shell::open_to_read(ref);
  shell::discard_lines(ref, formats::kPerMilleLine - 1);
  for (std::size_t n = 0; n < formats::kPerMilleLabelLength; ++n) shell::read_char(ref);
  std::int32_t score = shell::read_int(ref);
  shell::close(ref);
  return score;
}

std::int32_t score_complement(std::int32_t score) {
  return static_cast<std::int32_t>(1000u - static_cast<std::uint32_t>(score));
}

EventCounts scan_markers(shell::TextFile& ref, int event, shell::TextFile* echo) {
  EventCounts n;
  shell::open_to_read(ref);
  for (int pass = 0; pass < formats::kScanPasses; ++pass) {
    char c;
    do c = shell::read_char(ref);
    while (c != 'l' && c != 'g' && c != shell::kEndOfFile);
    if (c == shell::kEndOfFile) break;  // the file ended before 80 markers
    char letter = shell::read_char(ref);
    if (letter == shell::kEndOfFile) break;
    if (!in_letter_row(event, letter)) continue;
    if (echo) shell::write(*echo, letter);
    shell::read_char(ref);
    shell::discard_line(ref);
    char answer = shell::read_char(ref);
    shell::discard_line(ref);
    if (answer == '3')
      ++n.group;
    else
      ++n.persons;
  }
  return n;
}

}  // namespace advisor
