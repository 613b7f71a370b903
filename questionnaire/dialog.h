// The questionnaire dialog: draws and shows the order, poses the 80 questions of
// "test-psy.txt", records them in "resultat.txt", then writes and shows the scores.
#pragma once

#include <string>

#include "questionnaire/order_draw.h"
#include "questionnaire/run_setting.h"
#include "shell/text/text_file.h"

namespace questionnaire {

// Runs one whole questionnaire over the given console channels, in the current directory,
// and returns how many of its 160 answers were missing because the input had ended (each
// recorded as 0). Failures leave as shell::IoFailure; the files it opened are closed on
// the way out. With `warn`, the bank is checked once at the start and `warn` gets what
// changes the questions asked, if anything does; and at the end, after the scores, the
// answers typed outside 1 to 3 and kinds outside 0 to 2, if any were. The result file is
// held from before it is emptied until it is kept (result_records.h): under `setting`'s client
// code, marked incomplete when answers were missing or the questions stopped half-way (which
// `warn` is told).
int run_questionnaire(shell::TextFile& in, shell::TextFile& out, const UniformSource& next_real,
                      const Warning& warn = {}, const RunSetting& setting = {});

// The same over the process's console, with a generator seeded from the clock; the warnings
// go to standard error.
int questionnaire_dialog(const RunSetting& setting = {});

// The warning line (code page 850) for `missing` numbers missing at the end of the input,
// counted in questions; empty for 0.
std::string missing_answers_text(int missing);

}  // namespace questionnaire
