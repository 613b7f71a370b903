// A window layer for Windows that shows no window: every start runs the dialog once on the
// console, as a start without a display does. It stands until the Win32 window layer lands.
#include "shell/window/application.h"

#include "shell/runner/exit_status.h"
#include "shell/text/console.h"
#include "shell/window/app_title.h"

class Fl_Window {};  // the form's window, never made here

namespace shell {

TApplication::TApplication(std::string program) : title_(application_title(program)) { start_console(); }
TApplication::~TApplication() = default;
bool TApplication::Initialize() { return false; }
int TApplication::Run() { return kStatusDone; }
void TApplication::HandleException(const std::string&) {}
void TApplication::ShowWarning(const std::string&) {}

TForm::TForm(const FormDescription& d) : description_(d), scale_(1.0) {}
TForm::~TForm() = default;
void TForm::Show() {}
void TForm::add(Fl_Widget*) {}
int TForm::Scaled(int length) const { return length; }
TLabel::TLabel(TForm&, const ControlDescription& d) : box_(nullptr), caption_(d.caption) {}
TButton::TButton(TForm& owner, const ControlDescription& d) : owner_(owner), button_(nullptr), caption_(d.caption) {}

}  // namespace shell
