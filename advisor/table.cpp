// The table: the files named on their own lines, then rows of fixed columns, one block of
// columns per file, so that two results read side by side.
#include "advisor/table.h"

#include <cstdio>
#include <string_view>

#include "advisor/catalogue.h"
#include "formats/result_format.h"
#include "shell/runner/console_run.h"
#include "shell/runner/exit_status.h"
#include "shell/runner/user_text.h"
#include "shell/text/console.h"
#include "shell/text/io_failure.h"

namespace advisor {
namespace {

// The row's left part: 33 columns (number and name of the event, man and woman counts); then
// 14 columns for each file.
constexpr int kLeft = 33;
constexpr int kBlock = 14;

std::string padded(std::string_view text, int width) {
  std::string s(text);
  if (static_cast<int>(s.size()) < width) s.append(static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string right(long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%*lld", width, value);
  return buf;
}

// An event's name: its menu line without its number.
std::string_view event_name(int e) {
  std::string_view line = menu_line(e);
  return line.substr(line.find(" : ") + 3);
}

std::string file_label(std::size_t i, std::size_t files) {
  std::string label = "Fichier";
  if (files > 1) label.append(" ").append(std::to_string(i + 1));
  return label;
}

// The line that names file i of the table.
std::string file_line(std::size_t i, const std::vector<ResultFigures>& figures) {
  return file_label(i, figures.size()) + " : " + figures[i].name;
}

// The line that gives the client's code of a kept result.
std::string client_line(const ResultFigures& f) { return "  client : " + f.client; }

// The line that says how many questions have no answer.
std::string unanswered_line(const ResultFigures& f) {
  const int missing = formats::kQuestions - f.answered;
  return "  " + std::to_string(missing) + (missing == 1 ? " question" : " questions") + " sans r\x82ponse sur " +
         std::to_string(formats::kQuestions);
}

}  // namespace

std::string table_text(const std::vector<ResultFigures>& figures) {
  const std::size_t files = figures.size();
  std::string t;
  for (std::size_t i = 0; i < files; ++i) {
    const ResultFigures& f = figures[i];
    t += file_line(i, figures) + "\n";
    if (!f.client.empty()) t += client_line(f) + "\n";
    if (!f.complete) t += "  r\x82sultat incomplet ou sans r\x82ponse : ses chiffres sont ceux qu'il contient\n";
    if (f.answered < formats::kQuestions) t += unanswered_line(f) + "\n";
  }
  t += "\n";
  if (files > 1) {
    t += padded("", kLeft);
    for (std::size_t i = 0; i < files; ++i) t += padded("", kBlock - 9) + file_label(i, files);
    t += "\n";
  }
  t += padded("S, intelligence (pourmille)", kLeft);
  for (const ResultFigures& f : figures) t += right(*f.score, kBlock);
  t += "\n";
  t += padded("1000 - S, intuition (pourmille)", kLeft);
  for (const ResultFigures& f : figures) t += right(score_complement(*f.score), kBlock);
  t += "\n\n";
  t += padded("\x90v\x8Anement", kLeft - 8);
  t += "   H   F";
  for (std::size_t i = 0; i < files; ++i) t += "       G     P";
  t += "\n";
  for (int e = 1; e <= kEvents; ++e) {
    t += right(e, 2) + " " + padded(event_name(e), kLeft - 11) + right(man_count(e), 4) + right(woman_count(e), 4);
    for (const ResultFigures& f : figures) {
      const EventCounts& n = f.counts[static_cast<std::size_t>(e - 1)];
      t += right(n.group, 8) + right(n.persons, 6);
    }
    t += "\n";
  }
  t += "\nH, F : cat\x82gories d'homme et de femme de l'\x82v\x8Anement.\n"
       "G : ses questions r\x82pondues 3 (groupe) ; P : les autres (personnes).\n";
  return t;
}

std::optional<int> answer_table(shell::Command& command) {
  shell::start_console();
  if (command.operands.empty() || command.operands.size() > 2) {
    shell::report_on_stderr("Usage : mirelon --tableau FICHIER [FICHIER2]");
    return shell::kStatusUsage;
  }
  return shell::run_dialog_on_console([&] {
    std::vector<ResultFigures> figures;
    for (std::string_view name : command.operands) figures.push_back(read_figures(std::string(name)));
    // Each file's name is written as the file system holds it, never recoded.
    const std::string table = table_text(figures);
    std::string_view text = table;
    while (!text.empty()) {
      std::string_view line = text.substr(0, text.find('\n'));
      text.remove_prefix(line.size() + 1);
      // Only a file's own lines hold its name and its client's code: a name may also be bytes
      // of the table's texts (a name "\x82" is an "\x82" of "r\x82sultat"), which are
      // recoded all the same.
      std::string_view name;
      for (std::size_t i = 0; i < figures.size(); ++i) {
        if (line == file_line(i, figures)) name = figures[i].name;
        if (!figures[i].client.empty() && line == client_line(figures[i])) name = figures[i].client;
      }
      bool written = line.empty() ? shell::write_out_bytes("\n") : shell::write_user_lines(line, name);
      if (!written) throw shell::IoFailure(shell::take_io_error());
    }
  });
}

}  // namespace advisor
