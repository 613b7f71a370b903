// The common controls' functions looked up once in the library loaded at the window's making;
// the name alone is given, so that the manifest's version 6 is the one loaded.
#include "shell/window/common_controls_win.h"

#include "platform/win/late_library_win.h"

namespace shell {
namespace {

using InitControls = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
using SetSubclass = BOOL(WINAPI*)(HWND, SUBCLASSPROC, UINT_PTR, DWORD_PTR);
using DefSubclass = LRESULT(WINAPI*)(HWND, UINT, WPARAM, LPARAM);

struct Functions {
  SetSubclass set_subclass = nullptr;
  DefSubclass def_subclass = nullptr;
};
Functions loaded;

constexpr wchar_t kLibrary[] = L"comctl32.dll";

}  // namespace

bool load_common_controls() {
  if (loaded.set_subclass) return true;
  auto init = late_function<InitControls>(kLibrary, "InitCommonControlsEx");
  Functions found{late_function<SetSubclass>(kLibrary, "SetWindowSubclass"),
                  late_function<DefSubclass>(kLibrary, "DefSubclassProc")};
  if (!init || !found.set_subclass || !found.def_subclass) return false;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  init(&controls);
  loaded = found;
  return true;
}

BOOL set_window_subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  return loaded.set_subclass(window, procedure, id, data);
}

LRESULT def_subclass_proc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return loaded.def_subclass(window, message, w, l);
}

}  // namespace shell
