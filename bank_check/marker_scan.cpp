// The marker scan replayed on bytes, step for step as the advisor's dialog runs it on its
// channel: a character read gives the next byte, a line skip goes past the next CR and its LF.
#include "bank_check/marker_scan.h"

#include "formats/letter_rows.h"
#include "formats/result_format.h"
#include "platform/line_rules.h"

namespace bank_check {
namespace {

// Past the next CR, and the LF right after it; the end when there is none.
std::size_t skip_line(std::string_view r, std::size_t at) {
  std::size_t cr = r.find('\r', at);
  if (cr == std::string_view::npos) return r.size();
  return r.substr(cr + 1, 1) == "\n" ? cr + 2 : cr + 1;
}

}  // namespace

std::vector<ScanHit> scan_result(std::string_view r, int event) {
  std::vector<ScanHit> hits;
  std::size_t at = 0;
  for (int pass = 0; pass < formats::kScanPasses; ++pass) {
    std::size_t marker = r.find_first_of("lg", at);
    if (marker == std::string_view::npos || marker + 1 >= r.size()) break;
    ScanHit hit{marker, r[marker + 1], formats::letter_in_row(event, r[marker + 1])};
    at = marker + 2;
    if (hit.counted) {
      if (at < r.size()) ++at;  // the byte after the letter
      at = skip_line(r, at);
      hit.answer_at = at;
      if (at < r.size()) ++at;
      at = skip_line(r, at);
    }
    hits.push_back(hit);
  }
  return hits;
}

std::string result_for(const std::vector<std::string_view>& code_lines, std::vector<std::size_t>& starts) {
  std::string r;
  starts.clear();
  for (std::string_view code : code_lines) {
    starts.push_back(r.size());
    r.append(code).append(shell::kLineEnd).append(formats::kPlainAnswer).append(shell::kLineEnd);
  }
  // The scores' digits hold no marker; only the labels matter to the scan.
  for (std::string_view label : formats::kScoreLabels) r.append(label).append(formats::kPlainScore).append(shell::kLineEnd);
  return r;
}

}  // namespace bank_check
