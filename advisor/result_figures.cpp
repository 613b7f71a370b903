// A result's figures: the complete-result rule over its bytes, then the dialog's own score
// read and marker scan, once for each event.
#include "advisor/result_figures.h"

#include "formats/complete_result.h"
#include "formats/result_format.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace advisor {
namespace {

// The first three score lines' values, each read after its label.
std::array<std::int32_t, 3> read_percentages(shell::TextFile& ref) {
  std::array<std::int32_t, 3> values{};
  shell::open_to_read(ref);
  shell::discard_lines(ref, formats::kFirstScoreLine - 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t n = 0; n < formats::kScoreLabels[i].size(); ++n) shell::read_char(ref);
    values[i] = shell::read_int_line(ref);
  }
  shell::close(ref);
  return values;
}

}  // namespace

ResultFigures read_figures(const std::string& name) {
  ResultFigures f;
  f.name = name;
  formats::CompleteResult rule;
  shell::FileLook look;
  if (!shell::look_at_file(name, rule, look)) shell::io_check();
  f.complete = look.accepted;
  f.modified = look.modified;
  shell::TextFile ref(name, shell::WholeName{});
  f.score = read_score(ref);
  if (f.complete) f.percentages = read_percentages(ref);
  for (int e = 1; e <= kEvents; ++e) {
    f.counts[static_cast<std::size_t>(e - 1)] = scan_markers(ref, e);
    shell::close(ref);
  }
  return f;
}

}  // namespace advisor
