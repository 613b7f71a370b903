// Form description of the advisor's window; a click runs the whole advice dialog.
#include "advisor/Unit2.h"

#include "advisor/dialog.h"
#include "advisor/program_info.h"

TForm1* Form1 = nullptr;

namespace {

const shell::FormDescription kForm1 = {
    "Mirelon", 192, 107, 544, 375, shell::TColor::clBtnFace, {-11, shell::TColor::clWindowText}};
// The caption is in Windows ANSI: 0xE9 is the "é".
const shell::ControlDescription kLabel1 = {152, 192, 134, 13, "fichier de r\xE9" "f\xE9rence : resultat"};
const shell::ControlDescription kButton1 = {160, 88, 137, 81, "Mirelon"};

}  // namespace

TForm1::TForm1() : shell::TForm(kForm1) {
  Identify(advisor::kProgram);
  Label1 = Create<shell::TLabel>(kLabel1);
  Button1 = Create<shell::TButton>(kButton1);
  Button1->OnClick = [this](shell::TObject* sender) { Button1Click(sender); };
}

void TForm1::Button1Click(shell::TObject*) { advisor::advisor_dialog(); }
