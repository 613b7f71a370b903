// The application object: start-up with or without a display, the main form, the message
// loop, and the error box for failures that leave a click.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/window/forms.h"

namespace shell {

class TApplication {
 public:
  // `program` is the program file's path (it names the application title).
  explicit TApplication(std::string program);
  ~TApplication();

  // Opens the display; false when none answers, so that the program runs on the console.
  bool Initialize();

  // Creates a form; the first one created is the main form.
  template <class Form>
  void CreateForm(Form*& ref) {
    auto form = std::make_unique<Form>();
    ref = form.get();
    if (!main_) main_ = form.get();
    form->OnFailure = [this](const std::string& text) { HandleException(text); };
    form->OnWarning = [this](const std::string& text) { ShowWarning(text); };
    forms_.push_back(std::move(form));
  }

  // Shows the main form and handles window messages until it is closed; returns kStatusDone.
  int Run();

  // Shows the error box, centred over the main form, for a failure that ended a click's dialog.
  void HandleException(const std::string& text);

  // Shows the information box, centred over the main form, for a dialog's warning (code page 850).
  void ShowWarning(const std::string& text);

 private:
  std::string title_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* main_ = nullptr;
};

}  // namespace shell
