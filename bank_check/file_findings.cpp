// The bank check's findings on the file as a whole: line ends, encodings, number of lines and
// a 0x1A before the end.
#include <string_view>

#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"
#include "platform/cp850.h"
#include "shell/text/cp1252.h"

namespace bank_check {
namespace {

// The code page 850 byte that shows as the UTF-8 `sequence`, or 0 when there is none.
char cp850_of(std::string_view sequence) {
  // Only the bytes above ASCII are tried, so 0 can stand for "none" without clashing with a match.
  // The counter is an int because a one-byte type could not go past 0xFF and the loop would not
  // end.
  for (int c = 0x80; c <= 0xFF; ++c) {
    char byte = static_cast<char>(c);
    if (shell::cp850_to_utf8(std::string_view(&byte, 1)) == sequence) return byte;
  }
  return 0;
}

}  // namespace

// Gives one finding for the whole file, however many lines end in a lone LF: it sits on the first
// such line and carries the count.
void find_line_ends(const BankText& bank, const std::string& name, std::vector<Finding>& found) {
  const std::uint64_t count = bank.lone_lf;
  if (count == 0) return;
  found.push_back(
      {bank.lone_lf_line,
       counted(count, "ligne finit", "lignes finissent") +
           " par LF seul (la fin de ligne d'Unix), la premi\x8Are ici : le questionnaire ne reconna\x8Ct que "
           "celle de Windows (CR LF) ; il lit ces lignes comme une seule et pose des questions vides ou d\x82"
           "cal\x82"
           "es ; corriger : " + convert_command(name),
       "lignes finies par LF seul (d\x8As la ligne " + std::to_string(bank.lone_lf_line) + ")", Fault::line_ends});
}

void find_encoding(const BankText& bank, const std::string& name, std::vector<Finding>& found) {
  const std::uint64_t count = bank.utf8;
  if (count == 0) return;
  const std::string& sequence = bank.utf8_first;
  // For the UTF-8 bytes C3 A9 (é) this gives 0x82; a character that code page 850 lacks gives 0,
  // and the example then leaves out the byte it stands for.
  char meant = cp850_of(sequence);
  std::string example = meant != 0 ? shown_byte(meant) + " s'affiche " : std::string("s'affiche ");
  // The sequence goes into the text unconverted, among words already in code page 850, so that
  // each of its bytes shows as a wrong character of its own, as in the questionnaire: C3 A9
  // appears as two.
  found.push_back({bank.utf8_line,
                   counted(count, "caract\x8Are", "caract\x8Ares") + " en UTF-8, le premier ici (" + example + "\xAE " +
                       sequence +
                       " \xAF) : le questionnaire lit la page de code 850 et montre chacun comme " + std::to_string(2) +
                       " \x85 4 caract\x8Ares faux ; corriger : " + convert_command(name),
                   "texte en UTF-8 au lieu de la page de code 850 (d\x8As la ligne " +
                       std::to_string(bank.utf8_line) + ")",
                   Fault::encoding});
}

// Stays silent once UTF-8 has been counted, so a bank gets at most one encoding finding from this
// function and find_encoding().
void find_windows_1252(const BankText& bank, const std::string& name, std::vector<Finding>& found) {
  if (!bank.windows_1252 || bank.utf8 > 0) return;
  // Goes from Windows-1252 through Unicode to code page 850: 0xE9 becomes U+00E9, then 0x82. The
  // cast to unsigned char keeps a high byte from turning negative where char is signed.
  const char meant = static_cast<char>(
      shell::cp850_from_unicode(shell::cp1252_to_unicode(static_cast<unsigned char>(bank.cp1252_first)), 0));
  const std::string example = (meant != 0 ? shown_byte(meant) + " s'affiche " : std::string("s'affiche ")) +
                              shown_byte(bank.cp1252_first);
  found.push_back({bank.cp1252_line,
                   "texte en Windows-1252 (la page de code des \x82" "diteurs de Windows), la premi\x8Are lettre ici (" +
                       example +
                       ") : le questionnaire lit la page de code 850 et montre ces lettres comme d'autres ; "
                       "corriger : " + convert_command(name),
                   "texte en Windows-1252 au lieu de la page de code 850 (d\x8As la ligne " +
                       std::to_string(bank.cp1252_line) + ")",
                   Fault::encoding});
}

void find_length(const BankText& bank, std::vector<Finding>& found) {
  const std::uint64_t n = bank.line_count;
  const int end_line = bank.last_byte_line;
  // A 0x1A with nothing after it hides nothing and is not reported. This finding does not end the
  // function, so a bank cut short here can also be reported for too few lines.
  if (bank.eof_byte && bank.bytes_after > 0)
    found.push_back(
        {bank.end_line,
         "un octet 0x1A (fin de fichier) coupe la banque ici : le questionnaire s'arr\x88te \x85 lui et ne "
         "lit jamais " +
             std::string(bank.bytes_after == 1 ? "l'octet qui le suit"
                                               : "les " + std::to_string(bank.bytes_after) + " octets qui le suivent"),
         {}});
  if (n < static_cast<std::uint64_t>(kBankLines)) {
    std::uint64_t first_empty = n / 5 + 1;  // the question that holds line n + 1
    std::string text = n == 0   ? std::string("le fichier est vide : le questionnaire lit 400 lignes vides")
                       : n == 1 ? std::string("le questionnaire ne lit qu'une ligne au lieu de 400")
                                : "le questionnaire ne lit que " + std::to_string(n) + " lignes au lieu de 400";
    // Just one of the three pieces is non-empty, since French words one question, two questions
    // and a range differently.
    text += " ; il pose " + std::string(first_empty == 80 ? "la question 80 " : "") +
            (first_empty == 79 ? "les questions 79 et 80 " : "") +
            (first_empty < 79 ? "les questions " + std::to_string(first_empty) + " \x85 80 " : "") +
            "avec des lignes vides (une ligne cach\x82" "e vide n'a pas de marqueur : mirelon ne compte pas sa question)";
    found.push_back({end_line, text, counted(n, "ligne", "lignes") + " au lieu de 400", Fault::too_few_lines});
    return;
  }
  const std::uint64_t beyond = bank.filled_after;
  // Index 400 is the 401st line, where the finding is placed even if that line is blank and the
  // filled ones come later.
  if (beyond > 0)
    found.push_back({bank.lines[kBankLines].editor_line,
                     counted(beyond, "ligne non vide", "lignes non vides") +
                         " apr\x8As la 400e : le questionnaire ne " + (beyond == 1 ? "la" : "les") + " lit jamais",
                     {}});
}

}  // namespace bank_check
