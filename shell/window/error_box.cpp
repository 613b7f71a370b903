// The error box, drawn with FLTK: a red round icon with a cross, the text, and "OK"
// (which Enter also presses).
#include "shell/window/error_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "shell/window/input_drain.h"
#include "shell/window/window_identity.h"

namespace shell {

Area centred_box(int width, int height, const Area& over, const Area& screen) {
  Area box{over.x + (over.w - width) / 2, over.y + (over.h - height) / 2, width, height};
  box.x = std::max(screen.x, std::min(box.x, screen.x + screen.w - width));
  box.y = std::max(screen.y, std::min(box.y, screen.y + screen.h - height));
  return box;
}

void show_error_box(const std::string& title, const std::string& text, Fl_Window* over) {
  drop_pending_input();
  constexpr int kFontSize = 11;
  fl_font(FL_HELVETICA, kFontSize);
  int tw = 0, th = 0;
  fl_measure(text.c_str(), tw, th, 0);
  int width = std::max(220, tw + 90);
  int height = std::max(32, th) + 72;

  Fl_Window box(width, height);
  box.copy_label(title.c_str());
  Fl_Box icon(16, 16, 32, 32, "X");
  icon.box(FL_OVAL_BOX);
  icon.color(FL_RED);
  icon.labelcolor(FL_WHITE);
  icon.labelfont(FL_HELVETICA_BOLD);
  icon.labelsize(18);
  Fl_Box message(62, 16, width - 78, std::max(32, th));
  message.copy_label(text.c_str());
  message.labelfont(FL_HELVETICA);
  message.labelsize(kFontSize);
  message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  Fl_Button ok((width - 75) / 2, height - 38, 75, 23, "OK");
  ok.shortcut(FL_Enter);
  ok.labelfont(FL_HELVETICA);
  ok.labelsize(kFontSize);
  ok.callback([](Fl_Widget* w, void*) { w->window()->hide(); });
  box.end();
  box.set_modal();

  Area screen{};
  Area owner{};
  if (over && over->shown() && over->visible()) {
    owner = {over->x(), over->y(), over->w(), over->h()};
    Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h, owner.x + owner.w / 2, owner.y + owner.h / 2);
  } else {
    Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h);
    owner = screen;
  }
  Area place = centred_box(width, height, owner, screen);
  box.position(place.x, place.y);
  if (over && over->xclass())
    show_with_class(box, over->xclass());
  else
    box.show();
  while (box.shown()) Fl::wait();
}

}  // namespace shell
