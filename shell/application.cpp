// The application object. The display is probed before FLTK connects, because FLTK ends
// the process when it cannot open one; the connection made here is handed to FLTK.
#include "shell/application.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "shell/app_title.h"
#include "shell/console_run.h"
#include "shell/cp850.h"
#include "shell/display_probe.h"
#include "shell/error_box.h"
#include "shell/failure_text.h"
#include "shell/statements.h"

namespace shell {

TApplication* Application = nullptr;

namespace {
constexpr int kDisplayTimeoutMs = 1500;
}

TApplication::TApplication(std::string program) : title_(application_title(program)) {
  Application = this;
  ignore_broken_pipes();
}

TApplication::~TApplication() {
  forms_.clear();
  if (Application == this) Application = nullptr;
}

bool TApplication::Initialize() {
  DisplayProbe probe = probe_display(kDisplayTimeoutMs);
  if (!probe) return false;
  Display* display = XOpenDisplay(nullptr);  // while the probe still holds its connection
  if (!display) return false;
  fl_open_display(display);
  return true;
}

int TApplication::Run() {
  if (main_) main_->Show();
  Fl::run();
  console_output().flush();
  take_io_error();
  return 0;
}

void TApplication::HandleException() {
  std::string text = with_full_stop(current_failure_message());
  show_error_box(title_, cp850_to_utf8(text));
}

}  // namespace shell
