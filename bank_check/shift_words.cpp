// The words of a shifted-blocks finding: the first line out of place, what it looks like, by
// how many lines the blocks are shifted and what the questionnaire and mirelon then do.
#include "bank_check/bank_check.h"
#include "bank_check/block_fit.h"

namespace bank_check {
namespace {

const char* const kPositionNames[kBlockLines] = {"la ligne cach\x82" "e", "l'\x82nonc\x82", "la r\x82ponse 1",
                                                 "la r\x82ponse 2", "la r\x82ponse 3"};

// In a shifted block, the first line that fits the shifted position better than its own (a
// block missing its question keeps its code line in place); in a block in place, the line out
// of place.
int first_line_off(const BlockShapes& s, const BlockFit& fit, int q, int d) {
  if (fit.split[static_cast<std::size_t>(q)] >= 0) return fit.split[static_cast<std::size_t>(q)];
  if (fit.shift[static_cast<std::size_t>(q)] == 0) return fit.misplaced[static_cast<std::size_t>(q)];
  for (int at = 0; at < kBlockLines && s.has(q, at); ++at) {
    const Shape shape = s.at(q, at);
    if (distance(shape, fit.kind((at + d) % kBlockLines)) < distance(shape, fit.kind(at))) return at;
  }
  return 0;
}

// "de 2 lignes pour les questions 3 à 80 (il en manque plus haut : un bloc de 4 lignes ?)".
std::string shifted_by(int d, int first, int last) {
  std::string text;
  const int by = d <= 2 ? d : kBlockLines - d;
  if (d != 0) text += by == 1 ? std::string(" d'une ligne") : " de " + std::to_string(by) + " lignes";
  // Two questions are "3 et 4", more "3 \x85 80".
  text += first == last ? " pour la question " + std::to_string(first + 1)
                        : " pour les questions " + std::to_string(first + 1) + (last == first + 1 ? " et " : " \x85 ") +
                              std::to_string(last + 1);
  const char* where = first == 0 ? "au d\x82""but" : "plus haut";
  if (d != 0)
    text += d <= 2 ? std::string(" (il en manque ") + where + " : un bloc de 4 lignes ?)"
                   : std::string(" (il y en a de trop ") + where + " : un bloc de 6 lignes ?)";
  return text;
}

}  // namespace

Finding misplaced_finding(const BankText& bank, const BlockFit& fit, int q) {
  const int p = fit.misplaced[static_cast<std::size_t>(q)];
  const int line = bank.lines[static_cast<std::size_t>(kBlockLines * q + p)].editor_line;
  const std::string place = kPositionNames[p], question = "question " + std::to_string(q + 1);
  std::string text = question + ", \x85 la place de " + place + " : une ligne qui a la forme ";
  if (p == 0)
    text += "d'une ligne affich\x82" "e ; le questionnaire la copie dans resultat.txt, o\x97 mirelon ne trouve pas le "
            "marqueur de la question";
  else
    text += "d'une ligne cach\x82" "e ; le questionnaire l'affiche comme " + place + " de la question";
  text += " ; les autres questions sont \x85 leur place ; corriger : remettre ici " + place + " de la question";
  return {line, text, question + " : " + (p == 0 ? "une ligne affich\x82" "e" : "une ligne cach\x82" "e") +
                          " \x85 la place de " + place + " (ligne " + std::to_string(line) + ")",
          Fault::shifted_blocks};
}

Finding shift_finding(const BankText& bank, const BlockShapes& s, const BlockFit& fit, int first, int last) {
  int d = 0;  // the shift of the first shifted block of the run
  for (int b = first; b <= last && d == 0; ++b) d = fit.shift[static_cast<std::size_t>(b)];
  const bool moved = fit.shift[static_cast<std::size_t>(first)] != 0 || fit.split[static_cast<std::size_t>(first)] >= 0;
  const int p = first_line_off(s, fit, first, d);
  std::string text = "question " + std::to_string(first + 1) + ", \x85 la place de " + kPositionNames[p] +
                     " : une ligne qui a la forme ";
  if (moved && (p + d) % kBlockLines != 0)
    text += std::string("de ") + kPositionNames[(p + d) % kBlockLines];
  else if (moved || p != 0)
    text += "d'une ligne cach\x82" "e";
  else
    text += "d'une ligne affich\x82" "e";
  text += " ; les blocs de 5 lignes (la ligne cach\x82" "e, puis les quatre affich\x82" "es) sont d\x82" "cal\x82s" +
          shifted_by(d, first, last);
  text +=
      " ; le questionnaire y affiche des lignes cach\x82" "es et copie des lignes affich\x82" "es dans resultat.txt "
      "\x85 la place des lignes cach\x82" "es, o\x97 mirelon cherche les marqueurs";
  const int line = bank.lines[static_cast<std::size_t>(kBlockLines * first + p)].editor_line;
  return {line, text, "blocs de 5 lignes d\x82" "cal\x82s (d\x8As la ligne " + std::to_string(line) + ")",
          Fault::shifted_blocks};
}

}  // namespace bank_check
