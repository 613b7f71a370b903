// The error and information boxes, drawn with FLTK: a round icon (a red one with a cross,
// a blue one with an "i"), the text, and "OK" (which Enter and Space press), with the keyboard.
#include "shell/window/error_box.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>

#include "shell/window/input_drain.h"
#include "shell/window/keyboard_focus.h"
#include "shell/window/scale.h"
#include "shell/window/window_identity.h"

namespace shell {

namespace {

// The icon's look: a round badge with one letter.
struct Badge {
  const char* letter;
  Fl_Color color;
};

// Handles the toolkit's events until `box` is mapped on the screen (by the window manager,
// where one runs), for at most a second; false when it was not.
bool wait_until_viewable(Fl_Window& box) {
  for (int i = 0; i < 20 && box.shown(); ++i) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(fl_display, fl_xid(&box), &attributes) && attributes.map_state == IsViewable) return true;
    Fl::wait(0.05);
  }
  return false;
}

// The box of both kinds: the badge, the text and "OK", every length at the screen's scale,
// lowered as its form's is so that the box fits the screen's work area (never below 1).
void show_message_box(const Badge& badge, const std::string& title, const std::string& text, Fl_Window* over) {
  drop_pending_input();
  Area screen{};
  Area owner{};
  if (over && over->shown() && over->visible()) {
    owner = {over->x(), over->y(), over->w(), over->h()};
    Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h, owner.x + owner.w / 2, owner.y + owner.h / 2);
  } else {
    Fl::screen_work_area(screen.x, screen.y, screen.w, screen.h);
    owner = screen;
  }
  // The text's size in the box's font, and the box's size around it, at `factor`.
  int tw = 0, th = 0, width = 0, height = 0;
  auto measure = [&](double factor) {
    auto s = [factor](int length) { return scaled(length, factor); };
    fl_font(FL_HELVETICA, s(11));
    tw = th = 0;
    fl_measure(text.c_str(), tw, th, 0);
    width = std::max(s(220), tw + s(90));
    height = std::max(s(32), th) + s(72);
  };
  measure(1.0);
  const double factor = fitting_scale(display_scale(), width, height, screen.w, screen.h);
  measure(factor);
  auto s = [factor](int length) { return scaled(length, factor); };
  const int font_size = s(11);

  Fl_Window box(width, height);
  box.copy_label(title.c_str());
  Fl_Box icon(s(16), s(16), s(32), s(32), badge.letter);
  icon.box(FL_OVAL_BOX);
  icon.color(badge.color);
  icon.labelcolor(FL_WHITE);
  icon.labelfont(FL_HELVETICA_BOLD);
  icon.labelsize(s(18));
  Fl_Box message(s(62), s(16), width - s(78), std::max(s(32), th));
  message.copy_label(text.c_str());
  message.labelfont(FL_HELVETICA);
  message.labelsize(font_size);
  message.align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  Fl_Button ok((width - s(75)) / 2, height - s(38), s(75), s(23), "OK");
  ok.shortcut(FL_Enter);
  ok.labelfont(FL_HELVETICA);
  ok.labelsize(font_size);
  ok.callback([](Fl_Widget* w, void*) { w->window()->hide(); });
  box.end();
  box.set_modal();

  // The box keeps a position hint: it stands over the window it reports for, wherever a
  // window manager put that one.
  Area place = centred_box(width, height, owner, screen);
  box.position(place.x, place.y);
  Window before = keyboard_window(fl_display);
  Fl_Widget* focused = Fl::focus();
  if (over && over->xclass())
    show_with_class(box, over->xclass());
  else
    box.show();
  // The box takes the keyboard once it is on the screen, so that Enter or Space closes it
  // without a click; afterwards the keyboard goes back where it was.
  Window own = fl_xid(&box);
  Window from = over && over->shown() ? fl_xid(over) : None;
  if (wait_until_viewable(box)) give_keyboard(fl_display, own, server_time(fl_display), from);
  while (box.shown()) Fl::wait();
  if (before != own) give_keyboard(fl_display, before, server_time(fl_display), None);
  // Back in the program's window, the keyboard goes to the widget that had it (the button
  // clicked). Asking for that widget would activate its window: not while another program's
  // window (the terminal) has the keyboard.
  bool elsewhere = before != None && before != PointerRoot && !fl_find(before);
  if (focused && !elsewhere) focused->take_focus();
}

}  // namespace

void show_error_box(const std::string& title, const std::string& text, Fl_Window* over) {
  show_message_box({"X", FL_RED}, title, text, over);
}

void show_information_box(const std::string& title, const std::string& text, Fl_Window* over) {
  show_message_box({"i", fl_rgb_color(0, 90, 200)}, title, text, over);
}

}  // namespace shell
