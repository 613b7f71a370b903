// The bank check's parts, each adding its findings; bank_check.cpp runs them in turn.
#pragma once

#include <string>
#include <vector>

#include "bank_check/bank_check.h"

namespace bank_check {

// Line ends a run does not take as line ends (a lone LF), as one finding.
void find_line_ends(const BankText& bank, const std::string& name, std::vector<Finding>& found);
// Bytes that form UTF-8 sequences, as one finding.
void find_encoding(const BankText& bank, const std::string& name, std::vector<Finding>& found);
// Letters that read as French in Windows-1252 and not in code page 850, as one finding.
void find_windows_1252(const BankText& bank, const std::string& name, std::vector<Finding>& found);
// The number of lines against 400, and a 0x1A before the end.
void find_length(const BankText& bank, std::vector<Finding>& found);
// Display lines wider than a terminal's 79 columns, and control bytes in them.
void find_display_lines(const BankText& bank, std::vector<Finding>& found);
// Blocks whose lines look shifted, judged from the bank's own majority; returns for each
// question (index 0 for question 1) whether its block looks shifted.
std::vector<bool> find_shifted_blocks(const BankText& bank, std::vector<Finding>& found);
// Code lines the advisor misreads, outside the shifted blocks; then, with `total`, the total
// of markers (which shifted blocks already explain).
void find_code_lines(const BankText& bank, const std::vector<bool>& shifted, bool total, std::vector<Finding>& found);
// A blank line after each question (the lines 6, 12, 18, ... blank), as one finding; true
// when found, the blocks' own findings being its consequences.
bool find_spaced_questions(const BankText& bank, const std::string& name, std::vector<Finding>& found);

}  // namespace bank_check
