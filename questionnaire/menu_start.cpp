// Before a menu start runs the questionnaire: the findings that change the questions asked
// (line ends, encoding, missing lines, shifted blocks) are shown, the bank converted when the
// user agrees and the converter mends them, and the user chooses.
#include "questionnaire/menu_start.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "bank_check/bank_check.h"
#include "bank_check/convert_command.h"
#include "formats/result_format.h"
#include "shell/runner/console_run.h"
#include "shell/runner/run_dialog.h"
#include "shell/runner/user_text.h"
#include "shell/text/io_failure.h"

namespace questionnaire {

namespace {

const shell::MenuStart kMenu = {"Revidudarez", formats::kBankName, formats::kResultName, accept_bank_for_menu};

// The most findings a menu start shows, so that they fit one screen of 80 by 24 with its
// questions.
constexpr std::size_t kShownFindings = 3;

// The bank's findings that change what is asked; false when the bank cannot be read here (the
// run's own reads report it).
bool findings_for_menu(std::vector<bank_check::Finding>& found) {
  try {
    found = bank_check::check_bank_for_run(formats::kBankName);
  } catch (...) {
    shell::take_io_error();
    return false;
  }
  return true;
}

// Those that matter most first: what the converter mends, then the blocks, then the count.
int rank(bank_check::Fault fault) {
  using bank_check::Fault;
  switch (fault) {
    case Fault::line_ends: return 0;
    case Fault::encoding: return 1;
    case Fault::spaced_questions: return 2;
    case Fault::shifted_blocks: return 3;
    case Fault::too_few_lines: return 4;
    default: return 5;
  }
}

// At most kShownFindings findings, by line, then the way to the whole report.
void show_findings(std::vector<bank_check::Finding> found) {
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return rank(a.fault) < rank(b.fault); });
  if (found.size() > kShownFindings) found.resize(kShownFindings);
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
  std::string text;
  for (const bank_check::Finding& f : found) text += std::string(formats::kBankName) + ":" + std::to_string(f.line) + ": " + f.text + "\n";
  shell::write_user_lines(text + "revidudarez --check donne le d\x82tail.");
  shell::take_io_error();
}

}  // namespace

std::optional<int> start_from_menu(shell::Command&) { return shell::start_menu(kMenu); }

bool accept_bank_for_menu() {
  std::vector<bank_check::Finding> found;
  if (!findings_for_menu(found)) return true;
  if (!bank_check::asked_faults(found).any()) return true;
  show_findings(found);
  if (bank_check::asked_faults(found).convertible() &&
      shell::ask_yes_by_default("Convertir cette banque ? (O/n)")) {
    // The one case where the menu replaces a bank: asked, the bank kept beside the new one.
    const bool converted = shell::run_dialog(
        [] {
          shell::write_user_lines(bank_check::convert_into_bank(formats::kBankName, std::nullopt));
          shell::take_io_error();
        },
        shell::report_on_stderr);
    if (converted) {
      if (!findings_for_menu(found)) return true;
      if (!bank_check::asked_faults(found).any()) return true;
      show_findings(found);
    }
  }
  if (shell::ask_yes("Utiliser quand m\x88me cette banque ? (o/N)")) return true;
  shell::write_user_lines(std::string("Banque non utilis\x82" "e : corrigez ") + formats::kBankName +
                          " (revidudarez --check la v\x82rifie), puis relancez.");
  shell::take_io_error();
  return false;
}

}  // namespace questionnaire
