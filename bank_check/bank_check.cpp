// Runs the bank check's parts over the bank as a run reads it, and words the report and the
// run's warning.
#include "bank_check/bank_check.h"

#include <algorithm>
#include <map>

#include "bank_check/bank_findings.h"
#include "bank_check/block_fit.h"
#include "bank_check/finding_words.h"
#include "shell/runner/number_list.h"
#include "shell/text/io_failure.h"

namespace bank_check {

namespace {

// A fault found on this many questions or more is given once.
constexpr std::size_t kGroupedFrom = 3;
// The questions a grouped fault names before "...", when they are not a few runs.
constexpr std::size_t kQuestionsNamed = 5, kRunsNamed = 3;

// "questions 1 \x85 80 (80 fois)", or the first few: "questions 2, 7, 9, 12, 15, ... (9 fois)".
std::string questions_of(const std::vector<int>& questions, std::size_t times) {
  const std::vector<int>& named = questions;
  std::size_t runs = 0;
  for (std::size_t i = 0; i < named.size(); ++i) runs += i == 0 || named[i] != named[i - 1] + 1;
  std::string list;
  if (runs > kRunsNamed && named.size() > kQuestionsNamed) {
    for (std::size_t i = 0; i < kQuestionsNamed; ++i) list += std::to_string(named[i]) + ", ";
    list += "...";
  } else {
    list = shell::number_list(named);
  }
  return "questions " + list + " (" + std::to_string(times) + " fois)";
}

// Each fault found on kGroupedFrom questions or more becomes one finding, on the first one's line.
std::vector<Finding> grouped(const std::vector<Finding>& found) {
  std::map<std::string, std::vector<const Finding*>> kinds;
  for (const Finding& f : found)
    if (!f.kind.empty()) kinds[f.kind].push_back(&f);
  std::vector<Finding> out;
  for (const Finding& f : found) {
    if (f.kind.empty() || kinds[f.kind].size() < kGroupedFrom) {
      out.push_back(f);
      continue;
    }
    const std::vector<const Finding*>& same = kinds[f.kind];
    if (same.front() != &f) continue;
    std::vector<int> questions;
    for (const Finding* g : same)
      if (questions.empty() || questions.back() != g->question) questions.push_back(g->question);
    out.push_back({f.line, questions_of(questions, same.size()) + ", " + f.all, f.note, f.fault});
  }
  return out;
}

// The bank may have a fault that changes the questions asked: a lone LF, UTF-8 or Windows-1252
// text, too few lines or a block out of place; false only when it has none.
bool may_change_questions(const BankText& bank) {
  if (bank.lone_lf > 0 || bank.utf8 > 0 || bank.windows_1252 || bank.line_count < static_cast<std::uint64_t>(kBankLines)) return true;
  const BlockShapes shapes(bank);
  const BlockFit fit = fit_blocks(shapes);
  for (int q = 0; q < shapes.blocks; ++q)
    if (fit.off(q)) return true;
  return false;
}

// A bank of LF ends, read as a line or a few: what its lines then hold follows from that.
bool read_as_one_line(const BankText& bank) { return bank.lone_lf > 0 && bank.lone_lf >= bank.line_count; }

// The findings on the whole file and on its length, into `found`; false when one of them
// already explains the rest (a bank of LF ends reads as one line, a blank line after each
// question shifts every block), so that the lines' own findings would only repeat it.
bool find_whole_file_faults(const BankText& bank, const std::string& name, std::vector<Finding>& found) {
  find_line_ends(bank, name, found);
  find_encoding(bank, name, found);
  find_windows_1252(bank, name, found);
  if (read_as_one_line(bank) || find_spaced_questions(bank, name, found)) return false;
  find_length(bank, found);
  return true;
}

}  // namespace

// The findings on the whole file; then, unless one of them already explains the rest (a bank
// of LF ends reads as one line, a blank line after each question shifts every block), those
// on its lines.
std::vector<Finding> check_bank_text(const BankText& bank, const std::string& name) {
  std::vector<Finding> found;
  if (find_whole_file_faults(bank, name, found)) {
    const std::size_t before = found.size();
    std::vector<bool> shifted = find_shifted_blocks(bank, found);
    const bool any_shifted = std::any_of(found.begin() + static_cast<std::ptrdiff_t>(before), found.end(),
                                         [](const Finding& f) { return f.fault == Fault::shifted_blocks; });
    find_code_lines(bank, shifted, !any_shifted, found);
    find_display_lines(bank, found);
  }
  std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return grouped(found);
}

std::vector<Finding> check_bank(const std::string& name) { return check_bank_text(read_bank_text(name), name); }

std::string check_report(const std::string& name, const std::vector<Finding>& findings) {
  std::string report;
  for (const Finding& f : findings) report += name + ":" + std::to_string(f.line) + ": " + f.text + "\n";
  if (findings.empty()) return report + name + " : aucun probl\x8Ame, 80 questions.";
  return report + name + " : " + counted(findings.size(), "probl\x8Ame.", "probl\x8Ames.");
}

std::string bank_warning(const std::string& name, const std::vector<Finding>& findings) {
  std::string notes;
  for (const Finding& f : findings) {
    if (f.note.empty()) continue;
    notes += (notes.empty() ? "" : ", ") + f.note;
  }
  if (notes.empty()) return {};
  return "Attention, " + name + " : " + notes + " ; d\x82tails : \xAE revidudarez --check \xAF.";
}

// Only the findings that change what is asked, the only ones the warning names: a run does
// not wait for the code and display lines' scans, whose findings it would not show. Most
// banks have none: a read of the counts and the packed shapes alone tells, and only a bank
// with one is read again for its lines and words.
std::vector<Finding> check_bank_for_run(const std::string& name) {
  if (!may_change_questions(read_bank_text(name, BankRead::shapes))) return {};
  const BankText bank = read_bank_text(name, BankRead::warning);
  std::vector<Finding> found;
  if (find_whole_file_faults(bank, name, found)) find_shifted_blocks(bank, found);
  std::stable_sort(found.begin(), found.end(), [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return found;
}

bool beyond_width_notes(const std::vector<Finding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.fault != Fault::wide_line; });
}

AskedFaults asked_faults(const std::vector<Finding>& findings) {
  AskedFaults asked;
  for (const Finding& f : findings) {
    asked.line_ends = asked.line_ends || f.fault == Fault::line_ends;
    asked.encoding = asked.encoding || f.fault == Fault::encoding;
    asked.too_few_lines = asked.too_few_lines || f.fault == Fault::too_few_lines;
    asked.shifted_blocks = asked.shifted_blocks || f.fault == Fault::shifted_blocks;
    asked.spaced = asked.spaced || f.fault == Fault::spaced_questions;
  }
  return asked;
}

void warn_about_bank(const std::string& name, const std::function<void(const std::string&)>& warn) {
  std::string text;
  try {
    text = bank_warning(name, check_bank_for_run(name));
  } catch (const shell::IoFailure&) {
    shell::take_io_error();
    return;
  }
  if (!text.empty()) warn(text);
}

}  // namespace bank_check
