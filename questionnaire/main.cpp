// Entry of the questionnaire program: its window when a display answers, else one
// questionnaire on the console (status 3 when the input ended before its last answer).
#include "questionnaire/Unit1.h"
#include "bank_check/check_command.h"
#include "questionnaire/dialog.h"
#include "questionnaire/program_info.h"
#include "shell/window/application.h"
#include "shell/runner/options.h"
#include "shell/runner/console_run.h"

int main(int argc, char** argv) {
  if (auto status = bank_check::answer_check(argc, argv)) return *status;
  if (auto status = shell::answer_option(argc, argv, questionnaire::kProgram)) return *status;
  shell::TApplication app(argc > 0 ? argv[0] : "revidudarez");
  if (!app.Initialize())
    return shell::run_checked_dialog_on_console(
        [] { return questionnaire::missing_answers_text(questionnaire::questionnaire_dialog()); });
  app.CreateForm(Form1);
  return app.Run();
}
