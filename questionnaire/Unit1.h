// The questionnaire's window: a label naming the author and the button that runs the
// questionnaire on the console.
#pragma once

#include "shell/window/forms.h"

class TForm1 : public shell::TForm {
 public:
  TForm1();
  shell::TButton* Button1;
  shell::TLabel* Label1;
  void Button1Click(shell::TObject* Sender);
};

extern TForm1* Form1;
