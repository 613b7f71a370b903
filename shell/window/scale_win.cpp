// The resolution of a window's screen, asked of the window where the system can (Windows 10
// from 1607 on; looked up at run time so that an older system still starts the program),
// else the system's own.
#include "shell/window/scale.h"

#include <windows.h>

#include <cmath>

namespace shell {
namespace {

unsigned system_dpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : kDesignDpi;
}

}  // namespace

double dpi_scale(unsigned dpi) { return dpi > kDesignDpi ? static_cast<double>(dpi) / kDesignDpi : 1.0; }

unsigned window_dpi(NativeWindow window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  static const auto dpi_for_window =
      reinterpret_cast<DpiForWindow>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window && window) {
    UINT dpi = dpi_for_window(window);
    if (dpi > 0) return dpi;
  }
  return system_dpi();
}

double display_scale() { return dpi_scale(system_dpi()); }

}  // namespace shell
