// The advisor's word about its reference file: advice read from a file that is not a
// complete result (a questionnaire stopped half-way) is said to be so, on standard error.
#pragma once

#include <string>

namespace advisor {

// The warning (code page 850, one line) for the reference file `name` when it is not a
// complete result with every question answered, naming the copy when that one is; empty when
// `name` is or cannot be read (its own read then reports it).
std::string incomplete_result_warning(const std::string& name);

}  // namespace advisor
