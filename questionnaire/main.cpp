// Entry of the questionnaire program: its window when a display answers, else one
// questionnaire on the console (status 3 when the input ended before its last answer).
#include "questionnaire/Unit1.h"
#include "questionnaire/check_command.h"
#include "questionnaire/dialog.h"
#include "questionnaire/menu_start.h"
#include "questionnaire/program_info.h"
#include "shell/window/application.h"
#include "shell/runner/options.h"
#include "shell/runner/console_run.h"

namespace {

int run(const char* program) {
  shell::TApplication app(program);
  if (!app.Initialize())
    return shell::run_checked_dialog_on_console(
        [] { return questionnaire::missing_answers_text(questionnaire::questionnaire_dialog()); });
  app.CreateForm(Form1);
  return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
  const char* program = argc > 0 ? argv[0] : "revidudarez";
  if (auto status = questionnaire::answer_check(argc, argv)) return *status;
  if (auto status = shell::answer_option(argc, argv, questionnaire::kProgram)) return *status;
  if (auto status = shell::answer_menu(argc, argv, questionnaire::kMenu, [&] { return run(program); })) return *status;
  return run(program);
}
