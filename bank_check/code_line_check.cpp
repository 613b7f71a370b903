// Code lines the advisor misreads, and the total of markers its 80 passes meet. Each marker
// is found as the advisor's scan finds it: the next "l" or "g", the byte after it its letter.
#include <algorithm>
#include <string_view>

#include "formats/letter_rows.h"
#include "formats/result_format.h"
#include "shell/text/line_rules.h"
#include "bank_check/bank_findings.h"
#include "bank_check/finding_words.h"
#include "bank_check/marker_scan.h"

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

std::string quoted_marker(std::string_view line, const Marker& m) {
  return "\xAE " + std::string(line.substr(m.at, m.letter == '\r' ? 1 : 2)) + " \xAF";
}

// What the advisor does with one marker of a code line; empty when it reads it right.
std::string marker_problem(std::string_view line, const Marker& m) {
  // The usual case first: a letter that some event counts, with more of the line after it.
  if (!m.last && m.letter != ' ' && m.letter != '\r')
    for (int e = 1; e <= static_cast<int>(formats::kLetterRows.size()); ++e)
      if (formats::letter_in_row(e, m.letter)) return {};
  std::string marker = "le marqueur " + quoted_marker(line, m);
  if (m.letter == '\r')
    return "le marqueur " + quoted_marker(line, m) +
           " finit la ligne : mirelon prend le CR comme lettre, qui "
           "ne correspond \x85 aucun \x82v\x8Anement";
  std::vector<int> events = events_of_letter(m.letter);
  if (m.letter == ' ')
    return marker +
           " est suivi d'un blanc : les lignes de lettres des \x82v\x8Anements sont compl\x82t\x82"
           "es par "
           "des blancs, mirelon compte donc la question pour " +
           event_list(events) + " (tous sauf le 9)";
  if (events.empty())
    return marker + " : " + shown_byte(m.letter) +
           " n'est pas une lettre de a \x85 i ou de A \x85 I, mirelon "
           "ne compte la question pour aucun \x82v\x8Anement";
  if (m.last)
    return marker + " : sa lettre finit la ligne ; pour " + event_list(events) +
           ", mirelon prend le premier "
           "octet de la ligne de code suivante comme r\x82ponse et saute le marqueur de cette ligne";
  return {};
}

void check_code_line(const BankText& bank, int q, std::vector<Finding>& found) {
  const RunLine& line = bank.lines[code_line_index(q)];
  std::vector<Marker> markers = markers_of(line.text);
  const std::string where = " (question " + std::to_string(q) + ")";
  if (markers.empty()) {
    found.push_back({line.editor_line,
                     "ligne de code sans marqueur \xAE l \xAF ou \xAE g \xAF" + where +
                         " : mirelon ne compte jamais cette question",
                     {}});
    return;
  }
  if (markers.size() == 1) {
    std::string problem = marker_problem(line.text, markers[0]);
    if (!problem.empty()) found.push_back({line.editor_line_at(markers[0].at), problem + where, {}});
    return;
  }
  // Several markers: one finding, the first few named.
  std::string list;
  for (std::size_t i = 0; i < markers.size() && i < 5; ++i)
    list += (i == 0 ? "" : ", ") + quoted_marker(line.text, markers[i]);
  if (markers.size() > 5) list += ", ...";
  found.push_back({line.editor_line_at(markers[1].at),
                   counted(markers.size(), "marqueur", "marqueurs") + " sur la ligne de code" + where + " (" + list +
                       ") : mirelon les lit tous, sauf ceux qui suivent une lettre qu'il compte, et la question "
                       "compte plusieurs fois ou pour d'autres \x82v\x8Anements",
                   {}});
}

// The total of markers over the 80 code lines, and what the 80 passes do when it is not 80.
void check_total(const BankText& bank, std::vector<Finding>& found) {
  std::vector<std::string_view> code;
  std::size_t total = 0;
  for (int q = 1; q <= formats::kQuestions; ++q) {
    code.push_back(bank.line(static_cast<int>(code_line_index(q)) + 1));
    total += markers_of(code.back()).size();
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

  std::string text = counted(total, "marqueur", "marqueurs") + " dans les lignes de code au lieu de 80 : ";
  if (total > passes) {
    // The question whose markers the passes stop before, for the events that stop earliest.
    std::size_t earliest = code.size();
    std::vector<int> events;
    for (int e = 1; e <= kEvents; ++e) {
      std::vector<ScanHit> hits = scan_result(result, e);
      if (hits.size() < static_cast<std::size_t>(formats::kScanPasses)) continue;
      std::size_t k = 0;
      while (k < code.size() && starts[k] <= hits.back().at) ++k;
      while (k < code.size() && markers_of(code[k]).empty()) ++k;
      if (k < earliest) earliest = k, events.clear();
      if (k == earliest && k < code.size()) events.push_back(e);
    }
    if (earliest == code.size()) return;  // every marker is still reached
    int q = static_cast<int>(earliest) + 1;
    const int line = bank.lines[code_line_index(q)].editor_line;
    text += "mirelon s'arr\x88te apr\x8As 80 et, pour " + event_list(events) + ", ne lit jamais la question " +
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
  text += (total + 1 == passes ? std::string("le dernier passage de mirelon cherche")
                       : "les " + std::to_string(passes - total) + " derniers passages de mirelon cherchent") +
          " dans les lignes de score de resultat.txt, dont les libell\x82s contiennent \xAE l \xAF et \xAE g \xAF";
  text += events.empty() ? std::string(", sans rien y compter")
                         : " ; pour " + event_list(events) + ", il y compte des r\x82ponses qui n'existent pas";
  found.push_back({last_code, text, {}});
}

}  // namespace

void find_code_lines(const BankText& bank, const std::vector<bool>& shifted, std::vector<Finding>& found) {
  for (int q = 1; q <= formats::kQuestions; ++q) {
    if (code_line_index(q) >= bank.lines.size()) break;
    if (!shifted[static_cast<std::size_t>(q - 1)]) check_code_line(bank, q, found);
  }
  check_total(bank, found);
}

}  // namespace bank_check
