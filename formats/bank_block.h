// The question bank's shape, for the dialog that reads it and the check that looks it over:
// a block of lines per question, in the order of the questions' numbers.
#pragma once

#include <cstddef>

#include "formats/result_format.h"

namespace formats {

// A question's block: its code line, then the display lines the dialog shows; the lines a run
// asks for are the blocks of the 80 questions.
inline constexpr int kDisplayLines = 4;
inline constexpr int kBlockLines = 1 + kDisplayLines;
inline constexpr int kBankLines = kBlockLines * kQuestions;

// The index in the bank (0 for its first line) of question q's code line (q from 1), and of
// its display line k (1 to kDisplayLines).
constexpr std::size_t code_line_index(int q) { return static_cast<std::size_t>(kBlockLines * (q - 1)); }
constexpr std::size_t display_line_index(int q, int k) { return code_line_index(q) + static_cast<std::size_t>(k); }

}  // namespace formats
