// The check of a question bank for its author: what a run and the advisor will do with each
// line that is not as the format wants it, as findings an editor can jump to.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "bank_check/bank_text.h"

namespace bank_check {

// One thing found in a bank.
struct Finding {
  int line;          // the line an editor shows it on (1 for the first)
  std::string text;  // what is wrong and what the programs do with it (code page 850)
  std::string note;  // its short form for a run's warning; empty when the questions asked are not changed
};

// The findings of the bank `name`, by line. Failures to read it leave as shell::IoFailure.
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
