// Entry of the advisor program: its window when a display answers, else one advice
// dialog on the console.
#include "advisor/Unit2.h"
#include "advisor/dialog.h"
#include "advisor/export.h"
#include "advisor/program_info.h"
#include "advisor/table.h"
#include "shell/window/application.h"
#include "shell/runner/options.h"
#include "shell/runner/console_run.h"

int main(int argc, char** argv) {
  if (auto status = advisor::answer_table(argc, argv)) return *status;
  if (auto status = advisor::answer_csv(argc, argv)) return *status;
  if (auto status = shell::answer_option(argc, argv, advisor::kProgram)) return *status;
  shell::TApplication app(argc > 0 ? argv[0] : "mirelon");
  if (!app.Initialize()) return shell::run_dialog_on_console(advisor::advisor_dialog);
  app.CreateForm(Form1);
  return app.Run();
}
