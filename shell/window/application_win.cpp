// The application object on Windows: the program runs on the console alone when its
// windows could not be seen (a window station that is not visible, as in an SSH session or
// a service) or cannot be made (no display under a compatibility layer).
#include "shell/window/application.h"

#include <windows.h>

#include "platform/win/wide_text_win.h"
#include "shell/runner/exit_status.h"
#include "shell/text/console.h"
#include "shell/window/app_title.h"
#include "shell/window/common_controls_win.h"
#include "shell/window/session_end_win.h"
#include "shell/window/window_station_win.h"

namespace shell {
namespace {

// The program file's full name, as the system started it.
std::string program_file() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return wide_to_utf8(name);
    }
    name.resize(name.size() * 2);
  }
}

}  // namespace

// The title comes from the program file itself, not from the name it was started by. A
// program that links the window calls gets no console event at logoff or shutdown, with a
// window or without: the session's end is watched for every run.
TApplication::TApplication(std::string program) : title_(application_title(program)) {
  std::string file = program_file();
  if (!file.empty()) title_ = application_title(file);
  start_console();
  watch_session_end();
}

TApplication::~TApplication() = default;

bool TApplication::Initialize() {
  if (!window_station().visible()) return false;
  wait_for_session_watch();
  if (!window_station().can_create_window() || !load_common_controls()) return false;
  // A dialog keeps the window from handling messages for as long as it runs: the system
  // must not take it for a hung program and offer to end it.
  DisableProcessWindowsGhosting();
  return true;
}

int TApplication::Run() {
  if (main_) main_->Show();
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return kStatusDone;
}

}  // namespace shell
