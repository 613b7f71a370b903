// The questionnaire's start from the desktop menu: the shared menu start, and a look at the
// bank before the window opens, so that a bank that would be asked wrongly is not used unseen.
#pragma once

#include <optional>

#include "shell/runner/menu_start.h"
#include "shell/runner/options.h"

namespace questionnaire {

// The work of --menu (shell::start_menu): title, working folder, the bank check, the
// result's place told at the end.
std::optional<int> start_from_menu(shell::Command& command);

// Checks the bank of the current folder; when it has findings that change what is asked,
// shows the first of them; when the converter mends them, asks whether to convert it (yes by
// default; the bank is kept as test-psy-original.txt); for what remains, asks whether to use
// it anyway (no by default). True when the run goes on.
bool accept_bank_for_menu();

}  // namespace questionnaire
