// A question bank as a run reads it, summed up line by line while it streams by, so that a
// finding can name the line an editor shows and no line is ever held whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formats/bank_block.h"
#include "formats/result_format.h"

namespace bank_check {

// A question's block and where its lines stand, as the dialog reads them (also the index of a
// line in BankText::lines).
using formats::code_line_index;
using formats::display_line_index;
using formats::kBankLines;
using formats::kBlockLines;
using formats::kDisplayLines;
// A block and the blank line an author may write after it (the converter removes them).
inline constexpr int kSpacedBlockLines = kBlockLines + 1;
// Every such sixth line is the blank one between two questions of five lines.
inline constexpr auto kSpacedBlock = static_cast<std::size_t>(kSpacedBlockLines);

// The bytes of a code line kept whole. Of the rest of a longer line only what its markers
// need is kept (each "l" or "g", the byte after it, each LF and the line's last byte), up
// to kMarkerBytesKept bytes more; what is not kept holds no marker and no line end.
inline constexpr std::size_t kCodeTextKept = 64 * 1024;
inline constexpr std::size_t kMarkerBytesKept = 64 * 1024;

// The bytes from which a line is long.
inline constexpr std::uint64_t kLongLine = 20;

// The yes-or-no features that tell the kinds of line apart (block_fit.cpp).
struct LineShape {
  bool marker = false;     // "l" or "g", a letter a to i or A to I, and one more byte
  bool numbered = false;   // starts (after blanks) with an answer's number 1, 2 or 3
  bool sentence = false;   // holds four words or more
  bool long_line = false;  // 20 bytes or more
  bool question = false;   // its last non-blank byte is '?'
  bool empty = false;      // nothing but blanks
  bool indented = false;   // starts with a blank, and is not empty
};

// The number of a line's features.
inline constexpr int kShapeFeatures = 7;

// A line's features as bits (LineShape's in their order), so that two lines compare in one step.
using Shape = unsigned;
inline constexpr Shape kMarkerBit = 1u << 0, kNumberedBit = 1u << 1, kSentenceBit = 1u << 2, kLongBit = 1u << 3,
                       kQuestionBit = 1u << 4, kEmptyBit = 1u << 5, kIndentedBit = 1u << 6;
inline Shape shape_bits(const LineShape& s) {
  return (s.marker ? kMarkerBit : 0) | (s.numbered ? kNumberedBit : 0) | (s.sentence ? kSentenceBit : 0) |
         (s.long_line ? kLongBit : 0) | (s.question ? kQuestionBit : 0) | (s.empty ? kEmptyBit : 0) |
         (s.indented ? kIndentedBit : 0);
}
// The features of the bits `bits`.
inline LineShape line_shape(Shape bits) {
  return {.marker = (bits & kMarkerBit) != 0, .numbered = (bits & kNumberedBit) != 0,
          .sentence = (bits & kSentenceBit) != 0, .long_line = (bits & kLongBit) != 0,
          .question = (bits & kQuestionBit) != 0, .empty = (bits & kEmptyBit) != 0,
          .indented = (bits & kIndentedBit) != 0};
}

// One line as a run reads it, summed up.
struct RunLine {
  int editor_line = 1;        // the line an editor shows its first byte on
  std::uint64_t size = 0;     // its bytes, without the line end
  std::uint64_t columns = 0;  // columns on a terminal: one per byte, a tab to the next multiple of 8
  bool has_control = false;   // holds a control byte (a lone LF aside)
  char control = 0;           // the first one
  int control_line = 0;       // the editor line it is on
  LineShape shape;            // its features
  std::string text;           // a code line's bytes as kCodeTextKept tells; empty for the others

  // The editor line of byte `at` of `text`: a lone LF inside the line starts the next one.
  int editor_line_at(std::size_t at) const;
};

// What the check needs of a whole bank.
struct BankText {
  std::vector<RunLine> lines;       // the first kBankLines + 1 lines a run reads, first one first
  std::uint64_t line_count = 0;     // every line a run reads
  std::uint64_t filled_after = 0;   // lines after the 400th holding a byte other than blanks
  std::uint64_t bytes = 0;          // bytes a run can read: up to the first 0x1A or the end
  bool eof_byte = false;            // the input ends at a 0x1A
  std::uint64_t bytes_after = 0;    // bytes after that 0x1A (0 without one)
  int last_byte_line = 1;           // the editor line of the last byte a run reads (1 without one)
  int end_line = 1;                 // the editor line where those bytes end (where a 0x1A sits)
  std::uint64_t lone_lf = 0;        // LFs that follow no CR
  int lone_lf_line = 0;             // the editor line of the first one
  std::uint64_t utf8 = 0;           // UTF-8 sequences of 2 to 4 bytes
  int utf8_line = 0;                // the editor line of the first one
  std::string utf8_first;           // its bytes
  bool windows_1252 = false;        // its letters read as French in Windows-1252, not in code page 850
  int cp1252_line = 0;              // the editor line of the first byte that tells so (source_charset.h)
  char cp1252_first = 0;            // its byte
  // Block by block, the shape of the first 400 lines: line p of block q in byte p of packed[q],
  // so that a block compares in one step.
  std::array<std::uint64_t, formats::kQuestions> packed{};

  // The kept text of run line `n` (1 for the first), empty beyond the end or for a display line.
  std::string_view line(int n) const;
};

// What a read of a bank sums up: all for the check's report; for the findings a run's warning
// words, no code line's text and no control bytes or columns, which only the report's findings
// need; to tell whether a run warns at all, no line either: only line_count, lone_lf, utf8 and
// packed are meant then.
enum class BankRead { report, warning, shapes };

// Reads the bank `name` through a file channel, with the same open and line rules as a run.
// Failures leave as shell::IoFailure.
BankText read_bank_text(const std::string& name, BankRead read = BankRead::report);

}  // namespace bank_check
