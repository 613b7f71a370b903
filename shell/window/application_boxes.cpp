// The application object's two boxes, the same with every toolkit: the failure that ended a
// click's dialog, and a dialog's warning, shown over the main form with the application title.
#include "platform/cp850.h"
#include "shell/window/application.h"
#include "shell/window/error_box.h"

namespace shell {

void TApplication::HandleException(const std::string& text) {
  show_error_box(title_, cp850_to_utf8(text), main_ ? main_->Window() : nullptr);
}

void TApplication::ShowWarning(const std::string& text) {
  show_information_box(title_, cp850_to_utf8(text), main_ ? main_->Window() : nullptr);
}

}  // namespace shell
