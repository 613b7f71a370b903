// Splits a bank's bytes, handed over in pieces as they are, into the lines a run reads, and
// sums up each: a short plain line from its bytes' masks, any other by a line summary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "bank_check/bank_text.h"
#include "bank_check/line_masks.h"
#include "bank_check/line_summary.h"

namespace bank_check {

// How a split takes a bank's lines: short plain ones from masks, or every one by a summary
// (which the tests compare).
enum class SplitSteps { masks, summary };

class LineSplit {
 public:
  // Sums up into `bank`; `report` as for BankRead::report; without `keep_lines`, as for
  // BankRead::shapes, only the counts and the packed shapes.
  LineSplit(BankText& bank, bool report, SplitSteps steps = SplitSteps::masks, bool keep_lines = true);
  // Takes the next piece of the bank; false once the input has ended (at a 0x1A).
  bool take(std::string_view piece);
  // Ends the input: a line under way ends there.
  void finish();

 private:
  std::size_t short_lines(std::size_t at);
  std::size_t packed_lines(std::size_t at);
  std::size_t line_from(std::size_t at);
  std::size_t summed_line(std::size_t at);
  std::size_t line_end(std::size_t stop);
  bool keeps_text() const;
  [[gnu::always_inline]] inline void add_line(std::size_t at, std::size_t n, const LineShape& shape, std::size_t end);
  void end_line(std::size_t end);
  [[gnu::always_inline]] inline void pack_shape(const LineShape& shape);
  [[gnu::always_inline]] inline void pack_bits(Shape shape);
  [[gnu::always_inline]] inline void count_line(std::uint64_t size, bool empty, std::uint64_t lfs,
                                                unsigned char last_byte, std::size_t end);
  void masked_shape(std::size_t at, std::size_t end, LineShape& shape) const;
  void make_blocks(std::size_t b);
  std::size_t first_special(std::size_t at, std::size_t limit) const;

  BankText& bank_;
  bool report_;
  bool masks_;
  bool keep_lines_;
  bool packed_steps_;  // without lines kept, the plain lines in bit steps (packed_lines)
  LineSummary summary_;
  int editor_ = 1;             // the editor line the next line starts on
  bool ends_at_break_ = false;  // the last byte read ends an editor line
  bool in_line_ = false;        // a line is under way in the summary
  bool after_cr_ = false;       // the last piece ended with a CR: an LF first in the next is its
  bool ended_ = false;          // a 0x1A ended the input
  // The piece being split, and its blocks' masks, those before next_block_ made or not needed.
  const unsigned char* p_ = nullptr;
  std::size_t n_ = 0;
  std::vector<LineMasks> blocks_;
  std::size_t next_block_ = 0;
  std::size_t made_end_ = 0;  // the block after the last one made
  std::size_t last_block_ = 0;  // the piece's last block
};

}  // namespace bank_check
