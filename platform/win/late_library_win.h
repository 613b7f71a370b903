// A function of a system library loaded when it is first needed, not at the program's load:
// each library loaded at the start costs every run its load and set-up, under wine most of all.
#pragma once

#include <windows.h>

namespace shell {

// The function `name` of the system library `library` (loaded now if it is not, and kept),
// as the type F; null when either cannot be found.
template <class F>
F late_function(const wchar_t* library, const char* name) {
  HMODULE module = GetModuleHandleW(library);
  if (!module) module = LoadLibraryW(library);
  if (!module) return nullptr;
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace shell
