// The application object. The display is probed before FLTK connects, because FLTK ends
// the process when it cannot open one; the connection made here is handed to FLTK.
#include "shell/window/application.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "shell/runner/exit_status.h"
#include "shell/text/console.h"
#include "shell/window/app_title.h"
#include "shell/window/display_probe.h"
#include "shell/window/x_failures.h"

namespace shell {

namespace {
constexpr int kDisplayTimeoutMs = 1500;
}

TApplication::TApplication(std::string program) : title_(application_title(program)) { start_console(); }

// The windows go from the screen when the application object ends, not when the process
// does: a menu start keeps its terminal open after the window is closed.
TApplication::~TApplication() {
  main_ = nullptr;
  forms_.clear();
  if (fl_display) XFlush(fl_display);
}

bool TApplication::Initialize() {
  DisplayProbe probe = probe_display(kDisplayTimeoutMs);
  if (!probe) return false;
  Display* display = XOpenDisplay(nullptr);  // while the probe still holds its connection
  if (!display) return false;
  fl_open_display(display);
  install_x_failure_handlers();  // after the toolkit's own, which it sets on opening
  return true;
}

int TApplication::Run() {
  if (main_) main_->Show();
  Fl::run();
  return kStatusDone;
}

}  // namespace shell
