// A result's figures from one read of its file: the whole-and-answered rule over its bytes,
// then the dialog's own score read and marker scan over the same bytes, once for each event.
#include "advisor/result_figures.h"

#include "advisor/bytes_reader.h"
#include "formats/answered_questions.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"

namespace advisor {
namespace {

// Takes every byte of a file into memory.
class WholeFile : public shell::CopyCheck {
 public:
  explicit WholeFile(std::string& bytes) : bytes_(bytes) {}
  bool take(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  bool accept() override { return true; }

 private:
  std::string& bytes_;
};

// The first three score lines' values, each read after its label to the end of its line.
std::array<std::optional<std::int32_t>, 3> read_percentages(std::string_view bytes) {
  std::array<std::optional<std::int32_t>, 3> values{};
  BytesReader in(bytes);
  in.skip_lines(formats::kFirstScoreLine - 1);
  for (std::size_t i = 0; i < values.size(); ++i) {
    for (std::size_t n = 0; n < formats::kScoreLabels[i].size(); ++n) in.read_char();
    values[i] = in.read_number();
    in.skip_line();  // after a token that is no number too, as the integer line read does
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
  if (auto kept = formats::read_kept_name(base_name(name))) f.client = kept->client;
  formats::FullyAnswered rule;
  rule.take(bytes);
  f.answered = rule.answered();
  f.score = read_score(bytes);
  if (!f.score && need == ScoreRead::required) {
    shell::set_io_error(shell::kBadNumber);
    shell::note_io_file(name, shell::kReading);
    shell::io_check();
  }
  bool read_all = f.score.has_value();
  if (rule.whole()) {
    f.percentages = read_percentages(bytes);
    for (const auto& p : f.percentages) read_all = read_all && p.has_value();
  }
  f.complete = rule.accept() && read_all;
  for (int e = 1; e <= kEvents; ++e) f.counts[static_cast<std::size_t>(e - 1)] = scan_markers(bytes, e);
  return f;
}

ResultFigures read_figures(const std::string& name, ScoreRead need) {
  std::string bytes;
  WholeFile all(bytes);
  shell::FileLook look;
  if (!shell::look_at_file(name, all, look)) shell::io_check();
  ResultFigures f = figures_of(name, bytes, need);
  f.modified = look.modified;
  return f;
}

}  // namespace advisor
