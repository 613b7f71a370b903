// A result's figures from one read of its file: the whole-and-answered rule over its bytes,
// then the dialog's own score read and marker scan over the same bytes, once for each event.
#include "advisor/result_figures.h"

#include <algorithm>

#include "advisor/bytes_reader.h"
#include "formats/answered_questions.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "shell/text/durable_copy.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"

namespace advisor {
namespace {

// The value of a score line: the number after its label, on the line itself; nothing when the
// rest of the line holds none.
std::optional<std::int32_t> value_after_label(std::string_view line, std::string_view label) {
  BytesReader in(line.substr(std::min(label.size(), line.size())));
  const std::string_view rest = in.rest();
  if (std::all_of(rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; }))
    return std::nullopt;
  return in.read_number();
}

// The first three score lines' values, each read on its own line, so that a line that holds no
// number leaves the others where they are.
std::array<std::optional<std::int32_t>, 3> read_percentages(std::string_view bytes) {
  std::array<std::optional<std::int32_t>, 3> values{};
  BytesReader in(bytes);
  in.skip_lines(formats::kFirstScoreLine - 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::string_view rest = in.rest();
    values[i] = value_after_label(rest.substr(0, rest.find(shell::kCr)), formats::kScoreLabels[i]);
    in.skip_line();
  }
  return values;
}

// The file's name without its folders.
std::string_view base_name(std::string_view name) {
  std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

ResultFigures figures_of(const std::string& name, std::string_view bytes, ScoreRead need) {
  ResultFigures f;
  f.name = name;
  const auto kept = formats::read_kept_name(base_name(name));
  if (kept) f.client = kept->client;
  formats::FullyAnswered rule;
  rule.take(bytes);
  f.answered = rule.answered();
  f.score = read_score(bytes);
  if (!f.score && need == ScoreRead::required) {
    shell::set_io_error(shell::kBadNumber);
    shell::note_io_file(name, shell::kReading);
    shell::io_check();
  }
  if (rule.whole()) f.percentages = read_percentages(bytes);
  // A run that ended before its last number is kept under the incomplete mark even when each
  // of its answer lines holds something (its last kind alone missing, recorded as 0).
  f.complete = rule.accept() && !(kept && kept->incomplete);
  for (int e = 1; e <= kEvents; ++e) f.counts[static_cast<std::size_t>(e - 1)] = scan_markers(bytes, e);
  return f;
}

ResultFigures read_figures(const std::string& name, ScoreRead need) {
  std::string bytes;
  shell::WholeFile all(bytes);
  shell::FileLook look;
  if (!shell::look_at_file(name, all, look)) shell::io_check();
  ResultFigures f = figures_of(name, bytes, need);
  f.modified = look.modified;
  f.modified_ns = look.changed_ns;
  return f;
}

}  // namespace advisor
