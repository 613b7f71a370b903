// Whose result: the client's code given by --client for a whole start, or asked after each
// questionnaire of a menu start and given to its kept result by a rename.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "questionnaire/run_setting.h"
#include "shell/runner/options.h"

namespace questionnaire {

// A code as the user typed it, in the terminal's charset (code page 850 on a Windows console
// or under a code page 850 locale, UTF-8 otherwise), in UTF-8.
std::string typed_in_utf8(std::string_view typed);

// The work of --client: a value that is no client code (formats::valid_client_code) is
// refused with status 2 and one line saying what a code may hold; nothing else is touched.
std::optional<int> check_client_option(shell::Command& command);

// What the command line gives every run of this start: the --client code (UTF-8), and in a
// menu start without one, the question after each run.
RunSetting setting_for(const shell::Command& command);

// After a run that kept `kept` (a name in the results folder; nothing when empty): asks the
// client's code on the console until a valid one, Enter or the end of the input comes, then
// renames the kept result to carry it. A failure is told on standard error, never raised.
void ask_client_code(const std::string& kept);

}  // namespace questionnaire
