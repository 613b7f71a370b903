// Entry of the questionnaire program: its options, then its window when a display answers,
// else one questionnaire on the console (status 3 when the input ended before its last answer);
// a run started from the desktop menu keeps its end readable.
#include "questionnaire/Unit1.h"
#include "questionnaire/client_code.h"
#include "questionnaire/dialog.h"
#include "questionnaire/program_info.h"
#include "shell/runner/console_run.h"
#include "shell/window/program_start.h"

namespace {

int on_console(const shell::Command& command) {
  const questionnaire::RunSetting setting = questionnaire::setting_for(command);
  return shell::run_checked_dialog_on_console(
      [&setting] { return questionnaire::missing_answers_text(questionnaire::questionnaire_dialog(setting)); });
}

void in_window(shell::TApplication& app, const shell::Command& command) {
  app.CreateForm(Form1);
  Form1->Setting = questionnaire::setting_for(command);
  Form1->Setting.from_window = true;
}

}  // namespace

int main(int argc, char** argv) {
  return shell::start_program(argc, argv, questionnaire::kProgram, {on_console, in_window});
}
