// The export: each row made of the result's figures, the header from the score labels and the
// events' names, texts converted from code page 850 to UTF-8, file names kept but for bytes
// that are no UTF-8 and a mark before a formula's first byte.
#include "advisor/export.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "advisor/catalogue.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "platform/cp850.h"
#include "shell/runner/console_run.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"
#include "shell/text/utf8.h"

namespace advisor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kSeparator = ';';
constexpr std::string_view kRowEnd = "\r\n";

void start_field(std::string& row) {
  if (!row.empty()) row.push_back(kSeparator);
}

// Whether a spreadsheet would read `text` as a number even when quoted: digits with only
// separators, blanks and an exponent mark ("0012", "1e3", "1,5", "1 000"). A client code of
// digits would lose its leading zeros.
bool number_like(std::string_view text) {
  return text.find_first_of("0123456789") != std::string_view::npos &&
         text.find_first_not_of("0123456789 .,eE") == std::string_view::npos &&
         text.front() != 'e' && text.front() != 'E';
}

// A text field, always quoted as RFC 4180 has it (each quote doubled), so that no separator a
// spreadsheet may split on (comma, semicolon, tab) splits it. A text that a spreadsheet would
// take for a formula (one starting with "=", "+", "-", "@", a tab or a CR) or for a number is
// written after an apostrophe, which spreadsheets show as the mark of a text.
void add_field(std::string& row, std::string_view text) {
  start_field(row);
  row.push_back('"');
  if (!text.empty() && (std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos || number_like(text)))
    row.push_back('\'');
  for (char c : text) {
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

// A header field: code page 850 text, in UTF-8.
void add_text(std::string& row, std::string_view cp850) { add_field(row, shell::cp850_to_utf8(cp850)); }

// A number field, unquoted so that it reads as a number; empty for a figure not read.
void add_number(std::string& row, std::optional<long long> value) {
  start_field(row);
  if (!value) return;
  char buf[24];
  row.append(buf, std::to_chars(buf, buf + sizeof buf, *value).ptr);
}

// A file's name in the UTF-8 export: as the file system holds it when it is UTF-8; a byte that
// is not (a name made in another charset) becomes U+FFFD, the replacement character, so that
// the export stays a UTF-8 file that a spreadsheet reads whole.
std::string utf8_name(std::string_view name) {
  std::string out;
  while (!name.empty()) {
    const auto* p = reinterpret_cast<const unsigned char*>(name.data());
    std::size_t n = p[0] < 0x80 ? 1 : shell::utf8_sequence(p, name.size());
    out.append(n ? name.substr(0, n) : std::string_view("\xEF\xBF\xBD"));
    name.remove_prefix(n ? n : 1);
  }
  return out;
}

// A score label without its closing " :".
std::string_view label_name(std::string_view label) { return label.substr(0, label.rfind(" :")); }

std::string local_time(std::time_t t) {
  struct tm local {};
  localtime_r(&t, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
  return buf;
}

void add_header(std::string& out) {
  std::string row;
  add_text(row, "fichier");
  add_text(row, "client");
  add_text(row, "modifi\x82 le");
  add_text(row, "complet");
  add_text(row, "questions r\x82pondues");
  for (std::size_t i = 0; i < 3; ++i) add_text(row, std::string(label_name(formats::kScoreLabels[i])) + " (%)");
  add_text(row, label_name(formats::kScoreLabels[3]));
  for (int e = 1; e <= kEvents; ++e) {
    // "5 : manger" gives "5 manger : groupe" and "5 manger : personnes".
    std::string name(menu_line(e));
    name.erase(name.find(" : "), 2);
    add_text(row, name + " : groupe");
    add_text(row, name + " : personnes");
  }
  out += row;
  out += kRowEnd;
}

// A row is complete for a complete result whose scores all read as numbers.
bool complete_row(const ResultFigures& f) {
  return f.complete && f.score && std::all_of(f.percentages.begin(), f.percentages.end(), [](const auto& p) { return p.has_value(); });
}

void add_row(std::string& out, const ResultFigures& f) {
  std::string row;
  add_field(row, utf8_name(f.name));
  add_field(row, utf8_name(f.client));
  add_field(row, local_time(f.modified));
  add_field(row, complete_row(f) ? "oui" : "non");
  add_number(row, f.answered);
  for (const std::optional<std::int32_t>& p : f.percentages) add_number(row, p);
  add_number(row, f.score);
  for (const EventCounts& n : f.counts) {
    add_number(row, n.group);
    add_number(row, n.persons);
  }
  out += row;
  out += kRowEnd;
}

// Whether the kept result `a` was made before `b`: by the second their names carry, then by
// their results' own time within it, then as their names say.
bool run_before(const std::pair<formats::KeptName, ResultFigures>& a, const std::pair<formats::KeptName, ResultFigures>& b) {
  if (a.first.stamp != b.first.stamp) return a.first.stamp < b.first.stamp;
  if (a.second.modified_ns != b.second.modified_ns) return a.second.modified_ns < b.second.modified_ns;
  return formats::made_before(a.first, b.first);
}

// Appends the figures of the kept results among a folder's `entries` ("folder/name"), in the
// order their runs were made.
void append_kept_results(const std::vector<std::string>& entries, std::vector<ResultFigures>& figures) {
  std::vector<std::pair<formats::KeptName, ResultFigures>> kept;
  for (const std::string& entry : entries)
    if (auto name = formats::read_kept_name(std::string_view(entry).substr(entry.rfind('/') + 1)))
      kept.emplace_back(std::move(*name), read_figures(entry, ScoreRead::optional));
  std::stable_sort(kept.begin(), kept.end(), run_before);
  for (auto& k : kept) figures.push_back(std::move(k.second));
}

}  // namespace

std::vector<ResultFigures> export_figures(const std::vector<std::string>& arguments) {
  std::vector<ResultFigures> figures;
  for (const std::string& a : arguments) {
    std::vector<std::string> entries;
    if (!shell::folder_entries(a, "", formats::kKeptExtension, entries)) {
      figures.push_back(read_figures(a, ScoreRead::optional));
      continue;
    }
    shell::io_check();
    append_kept_results(entries, figures);
  }
  return figures;
}

std::string csv_text(const std::vector<ResultFigures>& figures) {
  std::string out(kByteOrderMark);
  add_header(out);
  for (const ResultFigures& f : figures) add_row(out, f);
  return out;
}

std::optional<int> answer_csv(shell::Command& command) {
  shell::start_console();
  if (command.operands.empty()) {
    shell::report_on_stderr("Usage : mirelon --csv FICHIER...");
    return shell::kStatusUsage;
  }
  return shell::run_dialog_on_console([&] {
    const std::vector<std::string> arguments(command.operands.begin(), command.operands.end());
    // Written once all files were read: a failure leaves no rows half-made.
    if (!shell::write_out_bytes(csv_text(export_figures(arguments)))) throw shell::IoFailure(shell::take_io_error());
  });
}

}  // namespace advisor
