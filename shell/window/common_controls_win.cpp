// The common controls' functions looked up once in the library loaded at the window's making;
// the name alone is given, so that the manifest's version 6 is the one loaded.
#include "shell/window/common_controls_win.h"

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

// A function of `library` as the type it has.
template <class F>
F function_of(HMODULE library, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

}  // namespace

bool load_common_controls() {
  if (loaded.set_subclass) return true;
  HMODULE library = LoadLibraryW(L"comctl32.dll");
  if (!library) return false;
  auto init = function_of<InitControls>(library, "InitCommonControlsEx");
  Functions found{function_of<SetSubclass>(library, "SetWindowSubclass"),
                  function_of<DefSubclass>(library, "DefSubclassProc")};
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
