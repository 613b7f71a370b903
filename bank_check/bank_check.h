// The check of a question bank for its author: what a run and the advisor will do with each
// line that is not as the format wants it, as findings an editor can jump to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bank_check/bank_text.h"

namespace bank_check {

// The faults that change the questions a run asks; a display line too wide for a terminal,
// which changes nothing of what is asked or counted; any other is `other`.
enum class Fault { other, line_ends, encoding, too_few_lines, shifted_blocks, spaced_questions, wide_line };

// One thing found in a bank.
struct Finding {
  int line;          // the line an editor shows it on (1 for the first)
  std::string text;  // what is wrong and what the programs do with it (code page 850)
  std::string note;  // its short form for a run's warning; empty when the questions asked are not changed
  Fault fault = Fault::other;
  // A fault that can repeat on many questions: its kind (empty for none), its question, and its
  // words for all the questions that have it, which the report gives once.
  std::string kind = {};
  int question = 0;
  std::string all = {};
};

// Which faults that change the questions asked a bank has, for a caller that decides on them
// (a start from the desktop menu asks before it runs on such a bank).
struct AskedFaults {
  bool line_ends = false;       // lines ended by a lone LF, read as one
  bool encoding = false;        // UTF-8 text shown as wrong characters
  bool too_few_lines = false;   // fewer than 400 lines: questions asked with empty lines
  bool shifted_blocks = false;  // code lines shown as text and text copied as code lines
  bool spaced = false;          // a blank line after each question, read as one of the next
  bool any() const { return line_ends || encoding || too_few_lines || shifted_blocks || spaced; }
  // Faults that revidudarez --convertir mends: line ends, charsets, blank lines between questions.
  bool convertible() const { return line_ends || encoding || spaced; }
};

// True when `findings` hold more than notes of display lines too wide for a terminal.
bool beyond_width_notes(const std::vector<Finding>& findings);

// The faults of `findings` that change the questions asked.
AskedFaults asked_faults(const std::vector<Finding>& findings);

// The findings of the bank `name` that change the questions asked, as a run's start finds
// them, at a line scan's cost (the code and display lines' own findings are left out); none
// at all for a bank without such a fault. Failures to read it leave as shell::IoFailure.
std::vector<Finding> check_bank_for_run(const std::string& name);

// The findings of the bank `name`, by line; a fault that repeats on many questions is one
// finding, with their number and the first ones. Failures to read it leave as shell::IoFailure.
std::vector<Finding> check_bank(const std::string& name);

// The findings of a bank already read; `name` is the one the fix commands give.
std::vector<Finding> check_bank_text(const BankText& bank, const std::string& name);

// The report: one "name:line: text" line per finding, then a one-line summary ('\n' between
// lines, code page 850).
std::string check_report(const std::string& name, const std::vector<Finding>& findings);

// The one-line warning a run gives for the findings that change what it asks; empty when
// there is none.
std::string bank_warning(const std::string& name, const std::vector<Finding>& findings);

// Checks the bank `name` as a run starts and hands `warn` the bank_warning() line, if any;
// a bank that cannot be read here is left to the run's own reads to report.
void warn_about_bank(const std::string& name, const std::function<void(const std::string&)>& warn);

}  // namespace bank_check
