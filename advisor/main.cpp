// Entry of the advisor program: its window when a display answers, else one advice
// dialog on the console.
#include "advisor/Unit2.h"
#include "advisor/dialog.h"
#include "advisor/program_info.h"
#include "shell/window/application.h"
#include "formats/result_format.h"
#include "shell/runner/menu_start.h"
#include "shell/runner/options.h"
#include "shell/runner/console_run.h"

namespace {

const shell::MenuStart kMenu = {"Mirelon", formats::kBankName, nullptr, {}};

int run(const char* program) {
  shell::TApplication app(program);
  if (!app.Initialize()) return shell::run_dialog_on_console(advisor::advisor_dialog);
  app.CreateForm(Form1);
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "mirelon";
  if (auto status = shell::answer_option(argc, argv, advisor::kProgram)) return *status;
  if (auto status = shell::answer_menu(argc, argv, kMenu, [&] { return run(program); })) return *status;
  return run(program);
}
