// Forms, labels and buttons drawn by FLTK. Captions arrive in Windows ANSI bytes and are
// given to the toolkit as UTF-8; a click's failures never leave the toolkit's callback.
#include "shell/window/forms.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>

#include <algorithm>

#include "shell/window/input_drain.h"
#include "shell/window/scale.h"
#include "shell/window/terminal_focus.h"
#include "shell/window/window_identity.h"

namespace shell {
namespace {

constexpr int kBorder = 4;
constexpr int kCaptionBar = 19;

std::string ansi_to_utf8(const std::string& ansi) {
  std::string out(ansi.size() * 2 + 1, '\0');
  unsigned n = fl_utf8froma(out.data(), static_cast<unsigned>(out.size()), ansi.data(),
                            static_cast<unsigned>(ansi.size()));
  out.resize(n);
  return out;
}

Fl_Color color_of(TColor c) {
  return c == TColor::clBtnFace ? FL_BACKGROUND_COLOR : FL_FOREGROUND_COLOR;
}

// The font's height in whole pixels at the form's scale.
int pixel_height(const TFont& f, double factor) { return scaled(design_pixels(f.height), factor); }

void style(Fl_Widget* w, const TFont& f, double factor) {
  w->labelfont(FL_HELVETICA);
  w->labelsize(pixel_height(f, factor));
  w->labelcolor(color_of(f.color));
}

// A push button that Enter and keypad Enter press too, as Space does, when it has the focus.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_KEYBOARD && Fl::focus() == this &&
        (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
      set_changed();
      do_callback();
      return 1;
    }
    return Fl_Button::handle(event);
  }
};

// Closing the window ends it; Escape, unlike FLTK's default, does not.
void window_callback(Fl_Widget* w, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  w->hide();
}

// Client size of a window whose outer size is given, inside a common frame.
int client_width(int outer_width) { return outer_width - 2 * kBorder; }
int client_height(int outer_height) { return outer_height - 2 * kBorder - kCaptionBar; }

// The screen's scale for the form, lowered so that the scaled window fits the screen's work
// area (the frame included), never below 1.
double form_scale(const FormDescription& d) {
  double factor = display_scale();
  if (!fl_display) return factor;
  int x = 0, y = 0, w = 0, h = 0;
  Fl::screen_work_area(x, y, w, h);
  return fitting_scale(factor, d.width, d.height, w, h);
}

}  // namespace

TForm::TForm(const FormDescription& d)
    : description_(d), caption_(ansi_to_utf8(d.caption)), scale_(form_scale(d)) {
  int w = Scaled(client_width(d.width)), h = Scaled(client_height(d.height));
  window_ = std::make_unique<Fl_Window>(d.left, d.top, w, h);
  // No position hint: a window manager places the window where it fits (beside the terminal
  // it was started from); without one, the server maps it at the form's position.
  window_->free_position();
  // The window grows from an empty box at its bottom right corner: every control lies to the
  // left of and above it, so each keeps its position and size. The first size is the least.
  auto* corner = new Fl_Box(w, h, 0, 0);
  corner->box(FL_NO_BOX);
  window_->resizable(corner);
  window_->size_range(w, h);
  window_->end();
  window_->label(caption_.c_str());
  window_->color(color_of(d.color));
  window_->callback(window_callback);
}

TForm::~TForm() = default;

void TForm::add(Fl_Widget* control) { window_->add(control); }

int TForm::Scaled(int length) const { return scaled(length, scale_); }

void TForm::Show() {
  if (!program_) {
    window_->show();
    return;
  }
  set_window_icon(*window_, program_->icon);
  show_with_class(*window_, program_->name);
}

TLabel::TLabel(TForm& owner, const ControlDescription& d) : caption_(ansi_to_utf8(d.caption)) {
  const TFont& font = owner.Description().font;
  fl_font(FL_HELVETICA, pixel_height(font, owner.scale_));
  int w = 0, h = 0;
  fl_measure(caption_.c_str(), w, h, 0);
  box_ = new Fl_Box(owner.Scaled(d.left), owner.Scaled(d.top), std::max(owner.Scaled(d.width), w),
                    std::max(owner.Scaled(d.height), h));
  box_->box(FL_NO_BOX);
  box_->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  box_->label(caption_.c_str());
  style(box_, font, owner.scale_);
  owner.add(box_);
}

TButton::TButton(TForm& owner, const ControlDescription& d) : owner_(owner), caption_(ansi_to_utf8(d.caption)) {
  button_ = new PushButton(owner.Scaled(d.left), owner.Scaled(d.top), owner.Scaled(d.width), owner.Scaled(d.height));
  button_->label(caption_.c_str());
  style(button_, owner.Description().font, owner.scale_);
  button_->callback(dispatch, this);
  owner.add(button_);
}

// The click brings the terminal's window forward for the typing (after the click's later
// presses, when it was the pointer's) and runs the handler through the form (form_click.cpp).
// The clicks and keys queued meanwhile (a double click's second click, say) are dropped, not
// run once it ends. The error box gives the button back the focus it took (error_box.cpp).
void TButton::dispatch(Fl_Widget*, void* self) {
  auto* button = static_cast<TButton*>(self);
  if (!button->OnClick) return;
  activate_terminal(*button->owner_.Window(), Fl::event() == FL_RELEASE);
  button->owner_.RunClick([button] { button->OnClick(button); });
  drop_pending_input();
}

}  // namespace shell
