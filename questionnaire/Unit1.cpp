// Form description of the questionnaire's window; a click runs the whole dialog.
#include "questionnaire/Unit1.h"

#include "questionnaire/dialog.h"
#include "questionnaire/program_info.h"

TForm1* Form1 = nullptr;

namespace {

const shell::FormDescription kForm1 = {
    "Revidudarez", 192, 107, 544, 375, shell::TColor::clBtnFace, {-11, shell::TColor::clWindowText}};
const shell::ControlDescription kLabel1 = {176, 208, 143, 13, "Auteur Tarvenne, scientifique"};
const shell::ControlDescription kButton1 = {184, 80, 121, 105, "Questionnaire"};

}  // namespace

TForm1::TForm1() : shell::TForm(kForm1) {
  Identify(questionnaire::kProgram);
  Label1 = Create<shell::TLabel>(kLabel1);
  Button1 = Create<shell::TButton>(kButton1);
  Button1->OnClick = [this](shell::TObject* sender) { Button1Click(sender); };
}

// Answers missing at the end of the input are told in the information box.
void TForm1::Button1Click(shell::TObject*) {
  Warn(questionnaire::missing_answers_text(questionnaire::questionnaire_dialog(Setting)));
}
