// Entry of the advisor program: its options, then its window when a display answers, else
// one advice dialog on the console.
#include "advisor/Unit2.h"
#include "advisor/dialog.h"
#include "advisor/program_info.h"
#include "shell/runner/console_run.h"
#include "shell/runner/options.h"
#include "shell/window/application.h"

int main(int argc, char** argv) {
  shell::Command command(advisor::kProgram);
  if (auto status = shell::read_command(argc, argv, command)) return *status;
  shell::TApplication app(argc > 0 ? argv[0] : "mirelon");
  if (command.console || !app.Initialize()) return shell::run_dialog_on_console(advisor::advisor_dialog);
  app.CreateForm(Form1);
  return app.Run();
}
