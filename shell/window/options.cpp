// --help and --version, written through the console channel like every console text.
#include "shell/window/options.h"

#include <string_view>

#include "shell/runner/console_run.h"
#include "shell/runner/run_dialog.h"
#include "shell/text/console.h"
#include "shell/text/statements.h"

namespace shell {

// Gives nullopt unless the sole argument is exactly one of the two options; otherwise the text is
// written inside run_dialog, whose result becomes 0 for true and 1 for false.
std::optional<int> answer_option(int argc, char** argv, const ProgramInfo& program) {
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option != "--help" && option != "--version") return std::nullopt;
  start_console();
  bool ok = run_dialog(
      [&] {
        TextFile& out = console_output();
        if (option == "--version") {
          writeln(out, program.name, " " PROGRAM_VERSION);
          return;
        }
        std::string_view usage = program.usage;
        while (!usage.empty()) {
          // On a last line without a newline, end is npos: substr takes the rest and the view is
          // emptied. "a\nb\n" gives two lines, with no empty third.
          std::string_view::size_type end = usage.find('\n');
          writeln(out, usage.substr(0, end));
          usage.remove_prefix(end == std::string_view::npos ? usage.size() : end + 1);
        }
      },
      report_on_stderr);
  return ok ? 0 : 1;
}

}  // namespace shell
