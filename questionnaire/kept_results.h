// Every complete result kept: after a run, the result file is copied into the results folder
// under a name made of the date and time, never over an earlier result.
#pragma once

#include <ctime>
#include <string>

#include "shell/text/safe_open.h"

namespace questionnaire {

// The name in the results folder of a result kept at `when`, in local time:
// resultat-AAAA-MM-JJ-HHMMSS.txt for n = 1, with "-n" before ".txt" for the n-th of that second.
std::string kept_result_name(std::time_t when, int n);

// When `result` (the file `id`, as the run wrote it) holds a complete result with at least one
// answer, copies it into formats::kResultsFolder (shell/text/kept_copy.h) and returns the
// copy's name there; otherwise returns nothing and touches nothing. Failures raise
// shell::IoFailure naming the file concerned.
std::string keep_result(const char* result, const shell::FileId& id, std::time_t when);

}  // namespace questionnaire
