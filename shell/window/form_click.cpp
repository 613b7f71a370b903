// A click's run, the same with every toolkit: from a console input with nothing typed ahead
// and the console in front, through the runner, with its failure and its warning handed to
// the form's reporters.
#include <utility>

#include "shell/runner/run_dialog.h"
#include "shell/text/console.h"
#include "shell/window/forms.h"

namespace shell {

void TForm::RunClick(const std::function<void()>& handler) {
  drop_typed_ahead();
  bring_console_forward();
  warning_.clear();
  // The line naming a failure's file goes to standard error before the box shows the failure.
  bool done = run_dialog(
      handler,
      [this](const std::string& text) {
        if (OnFailure) OnFailure(text);
      },
      FileLine::before_report);
  std::string warning = std::exchange(warning_, {});
  if (done && !warning.empty() && OnWarning) {
    try {
      OnWarning(warning);
    } catch (...) {
      // A box that cannot be made (no memory) leaves the warning unshown, not the program ended.
    }
  }
}

}  // namespace shell
