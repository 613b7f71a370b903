// Splits a bank's bytes, handed over in pieces as they are, into the lines a run reads, and
// sums up each one in a line summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "bank_check/bank_text.h"
#include "bank_check/line_summary.h"

namespace bank_check {

class LineSplit {
 public:
  // Sums up into `bank`; `report` as for BankRead::report; without `keep_lines`, as for
  // BankRead::shapes, only the counts and the packed shapes.
  LineSplit(BankText& bank, bool report, bool keep_lines = true);
  // Takes the next piece of the bank; false once the input has ended (at a 0x1A).
  bool take(std::string_view piece);
  // Ends the input: a line under way ends there.
  void finish();

 private:
  std::size_t take_line(std::string_view piece, std::size_t at, std::size_t stop);
  std::size_t line_end(std::string_view piece, std::size_t stop);
  bool keeps_text() const;
  void end_line(RunLine& line, std::size_t end);
  [[gnu::always_inline]] inline void plain_line(std::string_view bytes, Shape shape, std::size_t end);
  [[gnu::always_inline]] inline void count_line(Shape shape, std::uint64_t size, std::uint64_t lfs,
                                                unsigned char last, std::size_t end);

  BankText& bank_;
  bool report_;
  bool keep_lines_;
  LineSummary summary_;
  int editor_ = 1;              // the editor line the next line starts on
  bool ends_at_break_ = false;  // the last byte read ends an editor line
  bool in_line_ = false;        // a line is under way in the summary
  bool after_cr_ = false;       // the last piece ended with a CR: an LF first in the next is its
  bool ended_ = false;          // a 0x1A ended the input
  // Where the next of the first 400 lines' shapes goes: its block in BankText::packed, and
  // its bit in that block's word.
  std::size_t packed_block_ = 0;
  unsigned packed_lane_ = 0;
};

}  // namespace bank_check
