// The questionnaire dialog: draws and shows the order, poses the 80 questions of
// "test-psy.txt", records them in "resultat.txt", then writes and shows the scores.
#pragma once

#include <string>

#include "questionnaire/order_draw.h"
#include "shell/text/text_file.h"

namespace questionnaire {

// Runs one whole questionnaire over the given console channels, in the current directory,
// and returns how many of its 160 answers were missing because the input had ended (each
// recorded as 0). Failures leave as shell::IoFailure; the files it opened are closed on
// the way out.
int run_questionnaire(shell::TextFile& in, shell::TextFile& out, const UniformSource& next_real);

// The same over the process's console, with a generator seeded from the clock.
int questionnaire_dialog();

// The warning line (code page 850) for answers missing at the end of the input; empty for 0.
std::string missing_answers_text(int missing);

}  // namespace questionnaire
