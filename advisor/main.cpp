// Entry of the advisor program: runs its dialog on the console.
#include "advisor/dialog.h"
#include "shell/console_run.h"

int main() { return shell::run_dialog_on_console(advisor::advisor_dialog); }
