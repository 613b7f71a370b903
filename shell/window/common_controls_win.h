// The system's common controls library, loaded when the first window is made rather than at
// the program's load: its load registers window classes, which under wine starts a desktop.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace shell {

// Loads the library (version 6, as the program's manifest asks) and sets up its standard
// classes; false when it cannot be loaded, and the program then makes no window.
bool load_common_controls();

// SetWindowSubclass and DefSubclassProc of the loaded library.
BOOL set_window_subclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
LRESULT def_subclass_proc(HWND window, UINT message, WPARAM w, LPARAM l);

}  // namespace shell
