// A small window layer in the shape the programs' units expect: a form built from a form
// description, with labels and buttons. The toolkit behind it stays inside forms.cpp (FLTK)
// or forms_win.cpp (Win32): each defines the Native state of the classes here, its widgets
// and what it keeps of them, so that this header shows only what both share.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/runner/program_info.h"
#include "shell/window/native_window.h"

namespace shell {

class TObject {
 public:
  virtual ~TObject() = default;
};

// The system colours the forms use.
enum class TColor { clBtnFace, clWindowText };

// The forms' font is "MS Sans Serif", drawn with the toolkit's sans face.
struct TFont {
  int height;  // negative: pixels, as in a form description
  TColor color;
};

// Position and size relative to the form's client area; the caption in Windows ANSI bytes.
struct ControlDescription {
  int left, top, width, height;
  std::string caption;
};

// Outer position and size of the window, its caption (Windows ANSI), colour and font.
struct FormDescription {
  std::string caption;
  int left, top, width, height;
  TColor color;
  TFont font;
};

class TForm;

class TControl : public TObject {};

// A text on the form; it grows from its left and top to fit its whole caption.
class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const ControlDescription& d);
  ~TLabel() override;

 private:
  struct Native;  // the toolkit's text widget
  std::string caption_;
  std::unique_ptr<Native> native_;
};

// A push button; OnClick runs when it is clicked, or pressed with Space or Enter while it
// has the focus. Clicks and keys made while its handler runs are dropped, and so is what
// was typed on the terminal before it starts.
class TButton : public TControl {
 public:
  TButton(TForm& owner, const ControlDescription& d);
  ~TButton() override;
  std::function<void(TObject* sender)> OnClick;

 private:
  friend class TForm;
  struct Native;  // the toolkit's push button, and how its click reaches OnClick
  TForm& owner_;
  std::string caption_;
  std::unique_ptr<Native> native_;
};

// A window made from its form description; controls are created by the derived form.
// Sizes, positions and the font grow with the screen's scale (with FLTK, not the window's
// place on the screen; on Windows, the resolution of the screen it stands on). It can be
// resized and maximised, but not made smaller than its first size; its controls keep their
// place and size at the top left.
class TForm : public TObject {
 public:
  explicit TForm(const FormDescription& d);
  ~TForm() override;
  void Show();
  const FormDescription& Description() const { return description_; }
  // Shows the window under the program's name (its window class) and icon.
  void Identify(const ProgramInfo& program) { program_ = &program; }
  // The toolkit's window, for boxes of the window layer placed over it.
  NativeWindow Window() const;
  // Reports a failure that ended a click's handler; set by the application object.
  std::function<void(const std::string& text)> OnFailure;
  // Reports a warning (code page 850) that a click's handler left with Warn(), once its
  // dialog has ended and its console output is written out; set by the application object.
  std::function<void(const std::string& text)> OnWarning;
  // Keeps `text` (code page 850; empty for none) for OnWarning once the running handler ends.
  void Warn(const std::string& text) { warning_ = text; }

 protected:
  // Creates a control owned by the form, in creation order.
  template <class Control>
  Control* Create(const ControlDescription& d) {
    auto control = std::make_unique<Control>(*this, d);
    Control* created = control.get();
    controls_.push_back(std::move(control));
    return created;
  }

 private:
  friend class TLabel;
  friend class TButton;
  // Runs a click's handler on the window's thread and waits for it, from a console input
  // with nothing typed ahead and the console brought to the front; any failure it raises
  // goes to OnFailure, a warning it leaves to OnWarning, and the program goes on.
  void RunClick(const std::function<void()>& handler);
  // A length of the form description at the screen's scale.
  int Scaled(int length) const;
  FormDescription description_;
  std::string caption_;
  double scale_;  // the screen's scale when the form was made (scale.h)
  std::string warning_;  // left by the running handler with Warn()
  const ProgramInfo* program_ = nullptr;
  struct Native;  // the toolkit's window and what it keeps to lay out and route the controls
  std::unique_ptr<Native> native_;
  // Destroyed before the window they stand in.
  std::vector<std::unique_ptr<TControl>> controls_;
};

}  // namespace shell
