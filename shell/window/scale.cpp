// The desktop's resolution is read from the X resources the session sets on the screen
// (RESOURCE_MANAGER), not from files of the home folder, so that every client agrees.
#include "shell/window/scale.h"

#include <FL/x.H>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace shell {

double scale_factor(const char* gdk_scale, const char* xft_dpi) {
  if (gdk_scale && *gdk_scale) {
    char* end = nullptr;
    long n = std::strtol(gdk_scale, &end, 10);
    if (*end == '\0' && n >= 1 && n <= 16) return static_cast<double>(n);
  }
  if (xft_dpi && *xft_dpi) {
    char* end = nullptr;
    double dpi = std::strtod(xft_dpi, &end);
    while (*end == ' ' || *end == '\t') ++end;
    // Below the design's resolution the forms keep their designed size: smaller, their text
    // is unreadable.
    if (end != xft_dpi && *end == '\0' && std::isfinite(dpi) && dpi >= 24 && dpi <= 1536)
      return std::max(dpi / kDesignDpi, 1.0);
  }
  return 1.0;
}

double display_scale() {
  std::string dpi;
  if (fl_display) {
    XrmInitialize();
    if (const char* resources = XResourceManagerString(fl_display)) {
      XrmDatabase db = XrmGetStringDatabase(resources);
      char* type = nullptr;
      XrmValue value{};
      if (db && XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi.assign(value.addr, strnlen(value.addr, value.size));
      if (db) XrmDestroyDatabase(db);
    }
  }
  return scale_factor(std::getenv("GDK_SCALE"), dpi.c_str());
}

}  // namespace shell
