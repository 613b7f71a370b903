// Every result kept: after a run, the result file is copied from the run's own handle into the
// results folder under a name made of its time (and its client's code), never over another.
#pragma once

#include <ctime>
#include <string>

#include "shell/text/durable_copy.h"

namespace questionnaire {

// The name in the results folder of a result kept at `when`, in local time:
// resultat-AAAA-MM-JJ-HHMMSS.txt for n = 1, with "-n" before ".txt" for the n-th of that second.
std::string kept_result_name(std::time_t when, int n);

// Keeps the held result file `result` in formats::kResultsFolder (shell/text/kept_copy.h),
// named by the time of its last change and by `client` (UTF-8, empty for none), and returns
// the copy's name there. A complete result with at least one answer is kept as it is; with
// `incomplete` (the run ended before its last answer), a result with at least one question
// answered is kept with the incomplete mark. Otherwise returns nothing and touches nothing.
// Failures (a result changed while it was copied among them) raise shell::IoFailure naming the
// file concerned.
std::string keep_result(const shell::Held& result, const std::string& client, bool incomplete);

// Before a run empties the held result file: what a run could not keep itself (it was ended
// from outside, killed, or its keep failed) is kept with no client, under the time of the
// file's last change, when it holds at least one question answered and no kept result of that
// time (any client, any number) holds the same bytes, or for a complete result no kept result
// of that time at all; without a mark when it is a complete result with every question
// answered, else with the incomplete mark. Its name, or nothing.
// Failures raise shell::IoFailure.
std::string keep_left_result(const shell::Held& result);

// Renames the kept result `name` to carry the client code `client` (UTF-8, valid), under the
// same time and mark, never over another file; its new name. Failures raise shell::IoFailure.
std::string give_client(const std::string& name, const std::string& client);

}  // namespace questionnaire
