// Entry of the questionnaire program: runs its dialog on the console.
#include "questionnaire/dialog.h"
#include "shell/console_run.h"

int main() { return shell::run_dialog_on_console(questionnaire::questionnaire_dialog); }
