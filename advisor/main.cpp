// Entry of the advisor program: its options, then its window when a display answers, else
// one advice dialog on the console; a run started from the desktop menu keeps its end readable.
#include "advisor/Unit2.h"
#include "advisor/dialog.h"
#include "advisor/program_info.h"
#include "shell/runner/console_run.h"
#include "shell/window/program_start.h"

namespace {

int on_console(const shell::Command&) { return shell::run_dialog_on_console(advisor::advisor_dialog); }

void in_window(shell::TApplication& app, const shell::Command&) { app.CreateForm(Form1); }

}  // namespace

int main(int argc, char** argv) { return shell::start_program(argc, argv, advisor::kProgram, {on_console, in_window}); }
