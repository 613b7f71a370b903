// The questionnaire dialog: draws and shows the order, poses the 80 questions of
// "test-psy.txt", records them in "resultat.txt", then writes and shows the scores.
#pragma once

#include "questionnaire/order_draw.h"
#include "shell/text/text_file.h"

namespace questionnaire {

// Runs one whole questionnaire over the given console channels, in the current directory.
// Failures leave as shell::IoFailure; the files it opened are closed on the way out.
void run_questionnaire(shell::TextFile& in, shell::TextFile& out, const UniformSource& next_real);

// The same over the process's console, with a generator seeded from the clock.
void questionnaire_dialog();

}  // namespace questionnaire
