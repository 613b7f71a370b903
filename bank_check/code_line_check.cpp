// Code lines the advisor misreads, and the total of markers its 80 passes meet. Each marker
// is found as the advisor's scan finds it: the next "l" or "g", the byte after it its letter.
#include <algorithm>
#include <string_view>

#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"
#include "bank_check/marker_scan.h"
#include "formats/letter_rows.h"
#include "formats/result_format.h"
#include "platform/line_rules.h"

namespace bank_check {
namespace {

// The events of the advisor's menu, each with its row of letters.
constexpr int kEvents = static_cast<int>(formats::kLetterRows.size());

struct Marker {
  std::size_t at;  // offset in the line
  char letter;     // the byte after it; a CR when the marker ends the line
  bool last;       // the letter ends the line
};

// The markers of a line, as a scan that counts none of them meets them.
std::vector<Marker> markers_of(std::string_view line) {
  std::vector<Marker> found;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != 'l' && line[i] != 'g') continue;
    bool ends = i + 1 == line.size();
    found.push_back({i, ends ? '\r' : line[i + 1], i + 2 == line.size()});
    ++i;  // the letter is not searched
  }
  return found;
}

// The number of markers of a line, as markers_of() finds them.
std::size_t count_markers(std::string_view line) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == 'l' || line[i] == 'g') ++n, ++i;
  return n;
}

std::string quoted_marker(std::string_view line, const Marker& m) {
  return "\xAE " + std::string(line.substr(m.at, m.letter == '\r' ? 1 : 2)) + " \xAF";
}

// A fault of a code line, in the words of its question's author: for one question, and for
// all the questions that have it (the report gives these once).
struct Problem {
  const char* kind = nullptr;  // nullptr when the advisor reads the line right
  std::string one, all;
};

const char* const kCategoryFix =
    "\xAE l \xAF ou \xAE g \xAF suivi de la lettre de cat\x82gorie (a \x85 i pour un homme, A \x85 I pour une femme)";

// What the advisor does with the one marker of a code line.
Problem marker_problem(std::string_view line, const Marker& m) {
  // The usual case first: a letter that some event counts, with more of the line after it.
  if (!m.last && m.letter != ' ' && m.letter != '\r')
    for (int e = 1; e <= kEvents; ++e)
      if (formats::letter_in_row(e, m.letter)) return {};
  const std::string marker = "le marqueur " + quoted_marker(line, m);
  const std::string after = std::string(" ; corriger : \x82" "crire la lettre de cat\x82gorie juste apr\x8As \xAE ") +
                            line[m.at] + " \xAF";
  if (m.letter == '\r')
    return {"marker-ends", marker + " finit la ligne ; mirelon prend la fin de ligne pour sa lettre, qui ne compte "
                                    "pour aucun \x82v\x8Anement" + after,
            "ligne cach\x82" "e : le marqueur finit la ligne ; mirelon prend la fin de ligne pour sa lettre, qui ne "
            "compte pour aucun \x82v\x8Anement ; corriger : \x82" "crire la lettre de cat\x82gorie juste apr\x8As"};
  const std::string events = event_list(events_of_letter(m.letter));
  if (m.letter == ' ')
    return {"marker-blank",
            marker + " est suivi d'un blanc ; mirelon compte la question pour " + events +
                " (tous sauf le 9), dont les lignes de lettres finissent par des blancs" + after,
            "ligne cach\x82" "e : le marqueur est suivi d'un blanc ; mirelon compte ces questions pour " + events +
                " (tous sauf le 9), dont les lignes de lettres finissent par des blancs ; corriger : \x82" "crire la "
                "lettre de cat\x82gorie juste apr\x8As le marqueur"};
  if (events_of_letter(m.letter).empty())
    return {"marker-letter",
            "apr\x8As " + marker + ", " + shown_byte(m.letter) + " n'est pas une lettre de cat\x82gorie (a \x85 i, A \x85 "
            "I) ; mirelon ne compte la question pour aucun \x82v\x8Anement ; corriger : \x82" "crire " + kCategoryFix,
            std::string("ligne cach\x82" "e : la lettre apr\x8As le marqueur n'est pas une lettre de cat\x82gorie ; "
                        "mirelon ne compte ces questions pour aucun \x82v\x8Anement ; corriger : \x82" "crire ") +
                kCategoryFix};
  const std::string fix = " ; corriger : ajouter apr\x8As la lettre un blanc et le num\x82ro de la question";
  return {"marker-last",
          "la lettre du " + marker.substr(3) + " finit la ligne ; pour " + events +
              ", mirelon prend le premier caract\x8Are de la ligne cach\x82" "e suivante pour la r\x82ponse et saute "
              "le marqueur de celle-ci" + fix,
          "ligne cach\x82" "e : la lettre du marqueur finit la ligne ; mirelon prend alors le premier caract\x8Are de "
          "la ligne cach\x82" "e suivante pour la r\x82ponse et saute le marqueur de celle-ci" + fix};
}

void check_code_line(const BankText& bank, int q, std::vector<Finding>& found) {
  const RunLine& line = bank.lines[code_line_index(q)];
  std::vector<Marker> markers = markers_of(line.text);
  auto add = [&](int at, const Problem& p) {
    const std::string where = "question " + std::to_string(q) + ", ligne cach\x82" "e : ";
    found.push_back({at, where + p.one, {}, Fault::other, p.kind, q, p.all});
  };
  if (markers.empty() && line.shape.empty) {
    // A blank line where the code line should be: most often a line too many above it.
    add(line.editor_line,
        {"empty-code",
         "ligne vide \x85 la place de la ligne cach\x82" "e ; mirelon ne compte jamais cette question ; corriger : "
         "supprimer la ligne vide en trop au-dessus de la question, ou remettre ici sa ligne cach\x82" "e",
         "ligne cach\x82" "e vide ; mirelon ne compte jamais ces questions ; corriger : supprimer les lignes vides en "
         "trop au-dessus des questions, ou y remettre leurs lignes cach\x82" "es"});
    return;
  }
  if (markers.empty()) {
    add(line.editor_line,
        {"no-marker",
         std::string("aucun marqueur \xAE l \xAF ou \xAE g \xAF ; mirelon ne compte jamais cette question ; corriger : "
                     "y \x82" "crire ") + kCategoryFix,
         std::string("ligne cach\x82" "e : aucun marqueur \xAE l \xAF ou \xAE g \xAF ; mirelon ne compte jamais ces "
                     "questions ; corriger : y \x82" "crire ") + kCategoryFix});
    return;
  }
  if (markers.size() == 1) {
    Problem problem = marker_problem(line.text, markers[0]);
    if (problem.kind != nullptr) add(line.editor_line_at(markers[0].at), problem);
    return;
  }
  // Several markers: one finding, the first few named.
  std::string list;
  for (std::size_t i = 0; i < markers.size() && i < 5; ++i)
    list += (i == 0 ? "" : ", ") + quoted_marker(line.text, markers[i]);
  if (markers.size() > 5) list += ", ...";
  const std::string fix =
      " ; corriger : ne laisser sur la ligne cach\x82" "e qu'un \xAE l \xAF ou \xAE g \xAF, celui du marqueur (un mot "
      "comme \xAE col\x8Are \xAF en contient un)";
  add(line.editor_line_at(markers[1].at),
      {"markers", counted(markers.size(), "marqueur", "marqueurs") + " (" + list +
                      ") ; mirelon les lit tous, sauf ceux qui suivent une lettre qu'il compte, et compte la question "
                      "plusieurs fois ou pour d'autres \x82v\x8Anements" + fix,
       "ligne cach\x82" "e : plusieurs marqueurs ; mirelon les lit tous, sauf ceux qui suivent une lettre qu'il "
       "compte, et compte ces questions plusieurs fois ou pour d'autres \x82v\x8Anements" + fix});
}

// The total of markers over the 80 code lines, and what the 80 passes do when it is not 80.
void check_total(const BankText& bank, std::vector<Finding>& found) {
  std::vector<std::string_view> code;
  std::size_t total = 0;
  for (int q = 1; q <= formats::kQuestions; ++q) {
    code.push_back(bank.line(static_cast<int>(code_line_index(q)) + 1));
    total += count_markers(code.back());
  }
  const auto passes = static_cast<std::size_t>(formats::kScanPasses);
  if (total == passes) return;
  std::vector<std::size_t> starts;
  std::string result = result_for(code, starts);
  // The score lines follow the last code line and its answer line.
  const std::size_t labels_at =
      starts.back() + code.back().size() + 2 * shell::kLineEnd.size() + formats::kPlainAnswer.size();
  // The last code line, or the bank's last line when it ends before.
  const int last_code =
      bank.lines.empty()
          ? 1
          : bank.lines[std::min(bank.lines.size() - 1, code_line_index(formats::kQuestions))].editor_line;

  std::string text = counted(total, "marqueur", "marqueurs") + " dans les lignes cach\x82" "es au lieu de 80 : ";
  if (total > passes) {
    // The question whose markers the passes stop before, for the events that stop earliest.
    std::size_t earliest = code.size();
    std::vector<int> events;
    for (int e = 1; e <= kEvents; ++e) {
      std::vector<ScanHit> hits = scan_result(result, e);
      if (hits.size() < static_cast<std::size_t>(formats::kScanPasses)) continue;
      std::size_t k = 0;
      while (k < code.size() && starts[k] <= hits.back().at) ++k;
      while (k < code.size() && count_markers(code[k]) == 0) ++k;
      if (k < earliest) earliest = k, events.clear();
      if (k == earliest && k < code.size()) events.push_back(e);
    }
    if (earliest == code.size()) return;  // every marker is still reached
    int q = static_cast<int>(earliest) + 1;
    const int line = bank.lines[code_line_index(q)].editor_line;
    text += "mirelon n'en lit que 80 et, pour " + event_list(events) + ", ne lit jamais la question " +
            std::to_string(q) + " ni les suivantes";
    found.push_back({line, text, {}});
    return;
  }
  std::vector<int> events;
  for (int e = 1; e <= kEvents; ++e)
    for (const ScanHit& hit : scan_result(result, e))
      if (hit.counted && hit.at >= labels_at) {
        events.push_back(e);
        break;
      }
  text += "mirelon en cherche " + std::string(total + 1 == passes ? "le dernier" : "les " + std::to_string(passes - total) + " derniers") +
          " dans les lignes de score de resultat.txt, dont les libell\x82s contiennent \xAE l \xAF et \xAE g \xAF";
  text += events.empty() ? std::string(", sans rien y compter")
                         : " ; pour " + event_list(events) + ", il y compte des r\x82ponses qui n'existent pas";
  found.push_back({last_code, text, {}});
}

}  // namespace

void find_code_lines(const BankText& bank, const std::vector<bool>& shifted, bool total, std::vector<Finding>& found) {
  for (int q = 1; q <= formats::kQuestions; ++q) {
    if (code_line_index(q) >= bank.lines.size()) break;
    if (!shifted[static_cast<std::size_t>(q - 1)]) check_code_line(bank, q, found);
  }
  if (total) check_total(bank, found);
}

}  // namespace bank_check
