// FLTK writes WM_CLASS as "name", "Name" (capitalised); desktop entries match the class
// exactly, so the property is written again with the name in both parts. The server is
// grabbed meanwhile, so that a window manager reading the class on the window's map
// request sees only the final one.
#include "shell/window/window_identity.h"

#include <FL/Fl_Image.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <memory>
#include <string>
#include <vector>

namespace shell {

void set_window_icon(Fl_Window& window, std::span<const IconImage> icon) {
  std::vector<std::unique_ptr<Fl_RGB_Image>> images;
  std::vector<const Fl_RGB_Image*> list;
  for (const IconImage& image : icon) {
    images.push_back(std::make_unique<Fl_RGB_Image>(image.rgba, image.size, image.size, 4));
    list.push_back(images.back().get());
  }
  // Both calls copy the images.
  window.icons(list.data(), static_cast<int>(list.size()));
  Fl_Window::default_icons(list.data(), static_cast<int>(list.size()));
}

void show_with_class(Fl_Window& window, const char* name) {
  window.xclass(name);
  if (window.shown() || !fl_display) {
    window.show();
    return;
  }
  XGrabServer(fl_display);
  window.show();
  std::string both(name);
  both.push_back('\0');
  both += name;
  both.push_back('\0');
  XChangeProperty(fl_display, fl_xid(&window), XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(both.data()), static_cast<int>(both.size()));
  XUngrabServer(fl_display);
  XFlush(fl_display);
}

}  // namespace shell
