// Sums up a line of a bank from the pieces it is handed: size, columns, control
// bytes, lone LFs, UTF-8 sequences and the line's shape, in one pass over each byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "bank_check/bank_text.h"

namespace bank_check {

// The steps a summary takes: 64 bytes at a time from their kinds where the processor has
// 32-byte vectors, or byte by byte everywhere (the byte rule, which the tests compare).
enum class SummarySteps { widest, bytes };

// The summary of the line being read; the bank-wide counts go to the BankText it is given.
class LineSummary {
 public:
  // Sums up into `bank`'s lone LF and UTF-8 counts; a line's control bytes and columns only
  // when `controls` (the run's check needs neither).
  explicit LineSummary(BankText& bank, bool controls = true, SummarySteps steps = SummarySteps::widest);
  // Starts a line on editor line `editor_line`, keeping its first bytes when `keep_text`.
  void start(int editor_line, bool keep_text);
  // Takes the next piece of the line; the `before` bytes ahead of it may be read too (they
  // change nothing), which spares a short piece its copy.
  void add(std::string_view piece, std::size_t before = 0);
  // Bytes taken since start().
  std::uint64_t size() const { return line_.size; }
  // Lone LFs taken since start().
  std::uint64_t lfs() const { return lfs_; }
  // The last byte taken (0 before any).
  unsigned char last_byte() const { return last_byte_; }
  // The finished summary of the line, its own until the next start() (it may be moved from).
  RunLine& finish();

  // The shapes of the `count` lines of `piece` whose stops stand at `from` + stops[k], the
  // first starting at `at` and each next one after its line end (a CR and the LF after it).
  // A whole line ended by a CR with a byte after it, of 1 to 128 plain bytes (none rare: no
  // tab, control byte, LF or UTF-8 lead), gets its shape from its bytes' kinds at once, without
  // start(); any other gets kNotPlain (all do on a processor without 32-byte vectors), for it
  // to be summed up piece by piece. Taken a batch at a time, so that each line costs no call.
  static constexpr Shape kNotPlain = ~Shape{0};
  void plain_shapes(std::string_view piece, std::size_t at, std::size_t from, const std::size_t* stops, std::size_t count,
                    Shape* shapes) const;

 // The kinds of up to 64 bytes of a line (line_summary.cpp).
  struct Kinds;

 private:
  void keep_text(std::string_view piece);
  void step(unsigned c, std::uint64_t at);
  std::size_t block(const unsigned char* p, std::size_t n, std::size_t before, std::uint64_t at);
  std::size_t quiet_bytes(const unsigned char* p, std::size_t n);
  void plain_block(const unsigned char* p, std::size_t n, const Kinds& k, std::uint64_t at);
  void special(unsigned c, std::uint64_t at);
  void utf8_byte(unsigned c);
  bool quiet_from_here() const;

  BankText& bank_;
  bool controls_;
  bool blocks_;  // 64 bytes at a time from their kinds
  RunLine line_;
  bool keep_ = false;
  bool kept_after_lg_ = false;  // kept text: the last byte taken is an "l" or "g"
  bool kept_last_ = false;      // kept text: the last byte taken was kept
  std::uint64_t lfs_ = 0;
  // Columns: those up to just after the last tab, and where that is in the line.
  std::uint64_t col_base_ = 0, col_from_ = 0;
  // Shape: words so far, the byte before was a blank, an "l"/"g", or a marker's letter.
  std::uint64_t words_ = 0;
  bool prev_blank_ = true, prev_lg_ = false, pending_ = false, marker_ = false;
  std::uint64_t first_ = 0;  // offset of the first non-blank byte, when found
  bool found_first_ = false, want_after_ = false, has_after_ = false;
  unsigned char first_byte_ = 0, after_byte_ = 0, last_nonblank_ = 0, last_byte_ = 0;
  // UTF-8: continuation bytes still needed, their allowed range, the bytes so far.
  int need_ = 0;
  unsigned lo_ = 0x80, hi_ = 0xBF;
  std::string sequence_;
};

}  // namespace bank_check
