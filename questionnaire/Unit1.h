// The questionnaire's window: a label naming the author and the button that runs the
// questionnaire on the console.
#pragma once

#include "questionnaire/run_setting.h"
#include "shell/window/forms.h"

class TForm1 : public shell::TForm {
 public:
  TForm1();
  shell::TButton* Button1;
  shell::TLabel* Label1;
  // What every click's run is given: the client's code, the question after it.
  questionnaire::RunSetting Setting;
  void Button1Click(shell::TObject* Sender);
};

extern TForm1* Form1;
