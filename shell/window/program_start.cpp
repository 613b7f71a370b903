// The programs' shared entry: the application is made (and gone) before a menu start's end
// waits for Enter, so that no window stays meanwhile.
#include "shell/window/program_start.h"

#include "shell/runner/menu_start.h"

namespace shell {

namespace {

int run_once(const Command& command, const char* path, const ProgramRun& run) {
  TApplication app(path);
  if (command.console || !app.Initialize()) return run.on_console(command);
  run.in_window(app, command);
  return app.Run();
}

}  // namespace

int start_program(int argc, char** argv, const ProgramInfo& program, const ProgramRun& run) {
  Command command(program);
  if (auto status = read_command(argc, argv, command)) return *status;
  return finish_menu_start(run_once(command, argc > 0 ? argv[0] : program.name, run));
}

}  // namespace shell
