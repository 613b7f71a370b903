// The layout an author finds readable, a blank line after each question, which a run reads as
// the next question's first line: one finding, with the converter that removes those lines.
#include <algorithm>

#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"

namespace bank_check {

bool find_spaced_questions(const BankText& bank, const std::string& name, std::vector<Finding>& found) {
  std::size_t blank = 0;
  const std::size_t read = std::min(bank.lines.size(), static_cast<std::size_t>(kBankLines));
  for (std::size_t n = kSpacedBlock; n <= read; n += kSpacedBlock, ++blank)
    if (!bank.lines[n - 1].shape.empty) return false;
  if (blank < 2) return false;
  found.push_back({bank.lines[kSpacedBlock - 1].editor_line,
                   "une ligne vide apr\x8As chaque question, la premi\x8Are ici (" + std::to_string(blank) +
                       " dans les 400 premi\x8Ares lignes) : le questionnaire lit 5 lignes par question, sans ligne entre elles ; "
                       "il prend chaque ligne vide pour la ligne cach\x82" "e de la question suivante et d\x82" "cale "
                       "toutes les autres ; corriger : " + convert_command(name) + " (qui retire ces lignes vides)",
                   "une ligne vide apr\x8As chaque question (d\x8As la ligne " +
                       std::to_string(bank.lines[kSpacedBlock - 1].editor_line) + ")",
                   Fault::spaced_questions});
  return true;
}

}  // namespace bank_check
