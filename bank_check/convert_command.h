// "revidudarez --convertir SOURCE": a bank written in any editor made into test-psy.txt in
// the programs' form, the bank it replaces kept, then checked.
#pragma once

#include <optional>

#include <string>

#include "bank_check/source_charset.h"
#include "shell/runner/options.h"

namespace bank_check {

// The --depuis setting: refuses (usage status, one French line) a value that names no charset
// the converter reads; the conversion reads the value itself.
std::optional<int> setting_source_charset(shell::Command& command);

// Converts the bank `source` (read in `given`, or as its bytes tell) into test-psy.txt of the
// current folder, keeping a test-psy.txt that differs as test-psy-original.txt (or -2, -3,
// ...); what it did, one line each ('\n' between lines, code page 850). Failures leave as
// shell::IoFailure, with nothing changed.
std::string convert_into_bank(const std::string& source, std::optional<SourceCharset> given);

// The --convertir option: converts the bank named by the first operand into test-psy.txt of
// the current folder, prints what it did and the check of the new bank; returns done when the
// check finds nothing beyond display lines too wide, findings when it does, failed when a
// file cannot be read or written (nothing is then changed), usage when no source is named.
std::optional<int> answer_convert(shell::Command& command);

}  // namespace bank_check
