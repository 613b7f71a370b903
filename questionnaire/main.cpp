// Entry of the questionnaire program: its options, then its window when a display answers,
// else one questionnaire on the console (status 3 when the input ended before its last answer);
// a run started from the desktop menu keeps its end readable.
#include "questionnaire/Unit1.h"
#include "questionnaire/client_code.h"
#include "questionnaire/dialog.h"
#include "questionnaire/program_info.h"
#include "shell/runner/console_run.h"
#include "shell/runner/menu_start.h"
#include "shell/runner/options.h"
#include "shell/window/application.h"

namespace {

int run(const shell::Command& command, const char* program) {
  questionnaire::RunSetting setting = questionnaire::setting_for(command);
  shell::TApplication app(program);
  if (command.console || !app.Initialize())
    return shell::run_checked_dialog_on_console(
        [&setting] { return questionnaire::missing_answers_text(questionnaire::questionnaire_dialog(setting)); });
  setting.from_window = true;
  app.CreateForm(Form1);
  Form1->Setting = setting;
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  shell::Command command(questionnaire::kProgram);
  if (auto status = shell::read_command(argc, argv, command)) return *status;
  return shell::finish_menu_start(run(command, argc > 0 ? argv[0] : "revidudarez"));
}
