// Entry of the advisor program: its options, then its window when a display answers, else
// one advice dialog on the console; a run started from the desktop menu keeps its end readable.
#include "advisor/Unit2.h"
#include "advisor/dialog.h"
#include "advisor/program_info.h"
#include "shell/runner/console_run.h"
#include "shell/runner/menu_start.h"
#include "shell/runner/options.h"
#include "shell/window/application.h"

namespace {

int run(const shell::Command& command, const char* program) {
  shell::TApplication app(program);
  if (command.console || !app.Initialize()) return shell::run_dialog_on_console(advisor::advisor_dialog);
  app.CreateForm(Form1);
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  shell::Command command(advisor::kProgram);
  if (auto status = shell::read_command(argc, argv, command)) return *status;
  return shell::finish_menu_start(run(command, argc > 0 ? argv[0] : "mirelon"));
}
