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

struct TForm::Native {
  std::unique_ptr<Fl_Window> window;  // owns the controls' widgets
};

struct TLabel::Native {
  Fl_Box* box;  // owned by the form's window
};

struct TButton::Native {
  Fl_Button* button;  // owned by the form's window
  static void dispatch(Fl_Widget*, void* self);
};

TForm::TForm(const FormDescription& d)
    : description_(d), caption_(ansi_to_utf8(d.caption)), scale_(form_scale(d)), native_(std::make_unique<Native>()) {
  int w = Scaled(client_width(d.width)), h = Scaled(client_height(d.height));
  native_->window = std::make_unique<Fl_Window>(d.left, d.top, w, h);
  Fl_Window& window = *native_->window;
  // No position hint: a window manager places the window where it fits (beside the terminal
  // it was started from); without one, the server maps it at the form's position.
  window.free_position();
  // The window grows from an empty box at its bottom right corner: every control lies to the
  // left of and above it, so each keeps its position and size. The first size is the least.
  auto* corner = new Fl_Box(w, h, 0, 0);
  corner->box(FL_NO_BOX);
  window.resizable(corner);
  window.size_range(w, h);
  window.end();
  window.label(caption_.c_str());
  window.color(color_of(d.color));
  window.callback(window_callback);
}

TForm::~TForm() = default;

NativeWindow TForm::Window() const { return native_->window.get(); }

int TForm::Scaled(int length) const { return scaled(length, scale_); }

void TForm::Show() {
  Fl_Window& window = *native_->window;
  if (!program_) {
    window.show();
    return;
  }
  set_window_icon(window, program_->icon);
  show_with_class(window, program_->name);
}

TLabel::TLabel(TForm& owner, const ControlDescription& d)
    : caption_(ansi_to_utf8(d.caption)), native_(std::make_unique<Native>()) {
  const TFont& font = owner.Description().font;
  fl_font(FL_HELVETICA, pixel_height(font, owner.scale_));
  int w = 0, h = 0;
  fl_measure(caption_.c_str(), w, h, 0);
  auto* box = new Fl_Box(owner.Scaled(d.left), owner.Scaled(d.top), std::max(owner.Scaled(d.width), w),
                         std::max(owner.Scaled(d.height), h));
  box->box(FL_NO_BOX);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  box->label(caption_.c_str());
  style(box, font, owner.scale_);
  owner.native_->window->add(box);
  native_->box = box;
}

TLabel::~TLabel() = default;

TButton::TButton(TForm& owner, const ControlDescription& d)
    : owner_(owner), caption_(ansi_to_utf8(d.caption)), native_(std::make_unique<Native>()) {
  auto* button =
      new PushButton(owner.Scaled(d.left), owner.Scaled(d.top), owner.Scaled(d.width), owner.Scaled(d.height));
  button->label(caption_.c_str());
  style(button, owner.Description().font, owner.scale_);
  button->callback(Native::dispatch, this);
  owner.native_->window->add(button);
  native_->button = button;
}

TButton::~TButton() = default;

// The click brings the terminal's window forward for the typing (after the click's later
// presses, when it was the pointer's) and runs the handler through the form (form_click.cpp).
// The clicks and keys queued meanwhile (a double click's second click, say) are dropped, not
// run once it ends. The error box gives the button back the focus it took (error_box.cpp).
void TButton::Native::dispatch(Fl_Widget*, void* self) {
  auto* button = static_cast<TButton*>(self);
  if (!button->OnClick) return;
  activate_terminal(*button->owner_.Window(), Fl::event() == FL_RELEASE);
  button->owner_.RunClick([button] { button->OnClick(button); });
  drop_pending_input();
}

}  // namespace shell
