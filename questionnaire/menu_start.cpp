// Before a menu start runs the questionnaire: the findings that change the questions asked
// (line ends, encoding, missing lines, shifted blocks) are shown, and the user chooses.
#include "questionnaire/menu_start.h"

#include <string>
#include <vector>

#include "bank_check/bank_check.h"
#include "formats/result_format.h"
#include "shell/runner/user_text.h"
#include "shell/text/io_failure.h"

namespace questionnaire {

namespace {

const shell::MenuStart kMenu = {"Revidudarez", formats::kBankName, formats::kResultName, accept_bank_for_menu};

}  // namespace

std::optional<int> start_from_menu(shell::Command&) { return shell::start_menu(kMenu); }

bool accept_bank_for_menu() {
  std::vector<bank_check::Finding> found;
  try {
    found = bank_check::check_bank_for_run(formats::kBankName);
  } catch (...) {
    // A bank that cannot be read here is reported by the run's own reads.
    shell::take_io_error();
    return true;
  }
  if (!bank_check::asked_faults(found).any()) return true;
  shell::write_user_lines(bank_check::check_report(formats::kBankName, found), formats::kBankName);
  shell::take_io_error();
  if (shell::ask_yes("Utiliser quand m\x88me cette banque ? (o/N)")) return true;
  shell::write_user_lines(std::string("Banque non utilis\x82" "e : corrigez ") + formats::kBankName +
                          " (revidudarez --check la v\x82rifie), puis relancez.");
  shell::take_io_error();
  return false;
}

}  // namespace questionnaire
