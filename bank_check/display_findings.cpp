// The bank check's findings on the display lines: wider than a terminal, or holding control
// bytes that a terminal runs instead of showing.
#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"
#include "formats/result_format.h"

namespace bank_check {
namespace {

// The widest display line a terminal of 80 columns shows on one line.
constexpr std::uint64_t kTerminalWidth = 79;

// The four shown lines of a question, as its author calls them.
const char* const kShownNames[kDisplayLines] = {"\x82nonc\x82", "r\x82ponse 1", "r\x82ponse 2", "r\x82ponse 3"};

}  // namespace

void find_display_lines(const BankText& bank, std::vector<Finding>& found) {
  for (int q = 1; q <= formats::kQuestions; ++q) {
    for (int k = 1; k <= kDisplayLines; ++k) {
      const std::size_t at = display_line_index(q, k);
      if (at >= bank.lines.size()) return;
      const RunLine& line = bank.lines[at];
      const std::uint64_t width = line.columns;
      auto where = [&] { return "question " + std::to_string(q) + ", " + kShownNames[k - 1] + " : "; };
      if (width > kTerminalWidth)
        found.push_back({line.editor_line,
                         where() + "ligne affich\x82" "e de " + std::to_string(width) +
                             " colonnes, plus de 79 ; elle passe \x85 la ligne sur un terminal de 80 colonnes",
                         {}, Fault::wide_line, "wide", q,
                         "lignes affich\x82" "es de plus de 79 colonnes ; elles passent \x85 la ligne sur un "
                         "terminal de 80 colonnes"});
      if (line.has_control)
        found.push_back({line.control_line,
                         where() + "octet de contr\x93le " + shown_byte(line.control) +
                             " ; le questionnaire l'envoie tel quel au terminal, qui l'ex\x82" "cute au lieu de "
                             "l'afficher ; corriger : le supprimer",
                         {}, Fault::other, "control", q,
                         "octets de contr\x93le dans des lignes affich\x82" "es ; le questionnaire les envoie tels "
                         "quels au terminal, qui les ex\x82" "cute au lieu de les afficher ; corriger : les supprimer"});
    }
  }
}

}  // namespace bank_check
