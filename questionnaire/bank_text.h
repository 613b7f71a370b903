// A question bank as a run reads it: its lines by the text layer's rules, each placed at its
// bytes, so that a finding can name the line an editor shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace questionnaire {

// The lines a run asks for: 80 blocks of a code line and four display lines.
inline constexpr int kBankLines = 400;

// One line as a run reads it, and where its bytes lie in the file.
struct RunLine {
  std::size_t at;    // offset of its first byte
  std::string text;  // its bytes, without the line end
};

// The bank's bytes and lines, and where an editor starts its lines.
struct BankText {
  std::string bytes;                       // every byte a run can read: up to the first 0x1A or the end
  std::uint64_t bytes_after = 0;           // bytes after a 0x1A that ends the input (0 without one)
  bool eof_byte = false;                   // the input ends at a 0x1A
  std::vector<RunLine> lines;              // the lines a run reads, first one first
  std::vector<std::size_t> editor_starts;  // offset of each line an editor shows

  // The line an editor shows byte `at` on (1 for the first), LF, CR LF and CR ending lines.
  int editor_line(std::size_t at) const;
  // The run's line `n` (1 for the first), empty beyond the end, as a run reads it there.
  std::string_view line(int n) const;
};

// Reads the bank `name` through a file channel, with the same open and line rules as a run.
// Failures leave as shell::IoFailure.
BankText read_bank_text(const std::string& name);

}  // namespace questionnaire
