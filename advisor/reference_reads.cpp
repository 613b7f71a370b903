// The score read and the marker scan, as the advice dialog makes them: character reads,
// line skips and the integer reader, step for step. Each is written once over a reader, the
// text layer's channel for the dialog or a file's bytes in memory for the table and the export.
#include "advisor/reference_reads.h"

#include "advisor/bytes_reader.h"
#include "advisor/catalogue.h"
#include "formats/letter_rows.h"
#include "formats/result_format.h"
#include "shell/text/statements.h"

namespace advisor {
namespace {

// The dialog's reads of an open channel, each a statement with its check.
struct ChannelReads {
  shell::TextFile& ref;
  shell::TextFile* echo;
  char read_char() { return shell::read_char(ref); }
  char read_to_either(char a, char b) {
    char c;
    do c = shell::read_char(ref);
    while (c != a && c != b && c != shell::kEndOfFile);
    return c;
  }
  void skip_line() { shell::discard_line(ref); }
  void skip_lines(std::size_t n) { shell::discard_lines(ref, n); }
  std::int32_t read_int() { return shell::read_int(ref); }
  void shown(char letter) {
    if (echo) shell::write(*echo, letter);
  }
};

// The same reads over bytes in memory, which show nothing.
struct MemoryReads : BytesReader {
  using BytesReader::BytesReader;
  void shown(char) {}
};

template <class Reads>
std::int32_t score_after_label(Reads& in) {
  in.skip_lines(formats::kPerMilleLine - 1);
  for (std::size_t n = 0; n < formats::kPerMilleLabelLength; ++n) in.read_char();
  return in.read_int();
}

template <class Reads>
EventCounts scan(Reads& in, int event) {
  EventCounts n;
  for (int pass = 0; pass < formats::kScanPasses; ++pass) {
    if (in.read_to_either('l', 'g') == shell::kEndOfFile) break;  // the file ended before 80 markers
    char letter = in.read_char();
    if (letter == shell::kEndOfFile) break;
    if (!in_letter_row(event, letter)) continue;
    in.shown(letter);
    in.read_char();
    in.skip_line();
    char answer = in.read_char();
    in.skip_line();
    if (answer == '3')
      ++n.group;
    else
      ++n.persons;
  }
  return n;
}

}  // namespace

std::int32_t read_score(shell::TextFile& ref) {
  shell::open_to_read(ref);
  ChannelReads in{ref, nullptr};
  std::int32_t score = score_after_label(in);
  shell::close(ref);
  return score;
}

std::optional<std::int32_t> read_score(std::string_view bytes) {
  MemoryReads in(bytes);
  std::int32_t score = score_after_label(in);
  if (in.bad()) return std::nullopt;
  return score;
}

std::int32_t score_complement(std::int32_t score) {
  return static_cast<std::int32_t>(1000u - static_cast<std::uint32_t>(score));
}

EventCounts scan_markers(shell::TextFile& ref, int event, shell::TextFile* echo) {
  shell::open_to_read(ref);
  ChannelReads in{ref, echo};
  return scan(in, event);
}

EventCounts scan_markers(std::string_view bytes, int event) {
  MemoryReads in(bytes);
  return scan(in, event);
}

}  // namespace advisor
