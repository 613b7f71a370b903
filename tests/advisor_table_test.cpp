// The table and the export agree with the advice dialog: over generated result files (real
// runs of the questionnaire and files of markers in every place), for all twelve events,
// one file alone and two side by side; the table's lines fit 79 columns.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/dialog.h"
#include "advisor/export.h"
#include "advisor/table.h"
#include "formats/result_format.h"
#include "questionnaire/dialog.h"
#include "tests/support/dialog_run.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace advisor {
namespace {

using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// What the dialog prints for the file `name` (typed without ".txt") and event `e`: S, 1000 - S,
// G and P, as "S C G P".
std::string dialog_figures(const std::string& name, int e) {
  auto run = testing_support::run_dialog(name + "\n" + std::to_string(e) + "\n1\n0\n",
                                         [](shell::TextFile& in, shell::TextFile& out) { run_advisor(in, out); });
  EXPECT_EQ(run.failure, 0) << name;
  auto number_after = [&](const std::string& label) {
    std::size_t at = run.console.find(label, label == " personnes : " ? run.console.find("Param\x8Atres") : 0);
    EXPECT_NE(at, std::string::npos) << label;
    return std::stoll(run.console.substr(at + label.size()));
  };
  std::ostringstream s;
  s << number_after("(sans cet ordinateur) \x85 ") << " " << number_after("par cet ordinateur \x85 ") << " "
    << number_after("influant : groupe : ") << " " << number_after(" personnes : ");
  return s.str();
}

// The last `n` numbers of the table's line that starts with `start`.
std::vector<long long> last_numbers(const std::string& table, const std::string& start, std::size_t n) {
  std::size_t at = table.find(std::string("\n").append(start));
  EXPECT_NE(at, std::string::npos) << start;
  std::istringstream line(table.substr(at + 1, table.find('\n', at + 1) - at - 1));
  std::vector<std::string> words;
  for (std::string w; line >> w;) words.push_back(w);
  std::vector<long long> numbers;
  for (std::size_t i = words.size() - n; i < words.size(); ++i) numbers.push_back(std::stoll(words[i]));
  return numbers;
}

// What the table says for file `i` of those it shows (`files` of them) and event `e`, as the dialog says it.
std::string table_figures(const std::string& table, std::size_t i, std::size_t files, int e) {
  auto s = last_numbers(table, "S, intelligence", files);
  auto c = last_numbers(table, "1000 - S", files);
  std::string row = e < 10 ? " " : "";
  row.append(std::to_string(e)).append(" ");
  auto counts = last_numbers(table, row, 2 * files);
  std::ostringstream out;
  out << s[i] << " " << c[i] << " " << counts[2 * i] << " " << counts[2 * i + 1];
  return out.str();
}

// Result files of every shape the scan meets: code lines with markers anywhere (after a
// blank, two on a line, "lg", last on the line), answers starting with 3 or not, files cut
// short, a 0x1A inside, and the score line kept readable (the dialog fails on any other).
std::string generated_result(std::mt19937& random) {
  const std::string pieces[] = {"l", "g", "la", "gB", "l ", "lg", "x", " ", "lI", "gE", "Q", "ld", "gH"};
  std::uniform_int_distribution<int> piece(0, std::size(pieces) - 1), count(0, 4), answer(0, 5);
  int questions = std::uniform_int_distribution<int>(0, 9)(random) < 7 ? 80 : answer(random) * 15;
  std::string r;
  for (int q = 0; q < questions; ++q) {
    for (int n = count(random); n > 0; --n) r += pieces[piece(random)];
    r.append("\r\n").append(std::to_string(answer(random))).append("/");
    r.append(std::to_string(answer(random) % 3)).append("\r\n");
  }
  if (answer(random) == 0) r += "\x1A";
  if (questions == 80)
    for (std::size_t i = 0; i < formats::kScoreLabels.size(); ++i)
      r += std::string(formats::kScoreLabels[i]) + std::to_string(answer(random) * 170) + "\r\n";
  return r;
}

// The files: real runs of the questionnaire on the sample bank, then generated ones.
std::vector<std::string> reference_files() {
  std::vector<std::string> names;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  for (int run = 0; run < 3; ++run) {
    std::string input;
    for (int i = 0; i < 160; ++i) input += std::to_string(1 + (i * (run + 1)) % 4) + "\n";
    double x = 0.1 * run;
    testing_support::run_dialog(input, [&](shell::TextFile& in, shell::TextFile& out) {
      questionnaire::run_questionnaire(in, out, [&] { return x = x > 0.9 ? 0.05 : x + 0.137; });
    });
    names.push_back("run" + std::to_string(run));
    write_file(names.back() + ".txt", read_file("resultat.txt"));
  }
  std::mt19937 random(21);
  for (int g = 0; g < 12; ++g) {
    names.push_back("gen" + std::to_string(g));
    write_file(names.back() + ".txt", generated_result(random));
  }
  return names;
}

TEST(ResultTable, AgreesWithTheDialogAloneAndSideBySide) {
  TempDir dir;
  std::vector<std::string> names = reference_files();
  for (std::size_t f = 0; f < names.size(); ++f) {
    std::vector<ResultFigures> one = {read_figures(names[f] + ".txt")};
    std::vector<ResultFigures> two = {one[0], read_figures(names[(f + 1) % names.size()] + ".txt")};
    const std::string alone = table_text(one), side = table_text(two);
    for (int e = 1; e <= kEvents; ++e) {
      const std::string want = dialog_figures(names[f], e);
      EXPECT_EQ(table_figures(alone, 0, 1, e), want) << names[f] << ", event " << e;
      EXPECT_EQ(table_figures(side, 0, 2, e), want) << names[f] << ", event " << e;
      EXPECT_EQ(table_figures(side, 1, 2, e), dialog_figures(names[(f + 1) % names.size()], e))
          << names[(f + 1) % names.size()] << " beside " << names[f] << ", event " << e;
    }
    // An incomplete result says so; every line but those naming the files fits 79 columns.
    EXPECT_EQ(alone.find("incomplet") != std::string::npos, !one[0].complete) << names[f];
    std::istringstream lines(side);
    for (std::string line; std::getline(lines, line);)
      if (!line.starts_with("Fichier ")) {
        EXPECT_LE(line.size(), 79u) << line;
      }
  }
}

// Real runs are complete; a generated file of 80 questions with no 0x1A is complete too.
TEST(ResultTable, CompletenessIsTheQuestionnairesRule) {
  TempDir dir;
  std::vector<std::string> names = reference_files();
  int complete = 0;
  for (const std::string& name : names) {
    complete += read_figures(name + ".txt").complete;
    const std::string bytes = read_file(name + ".txt");
    bool whole = bytes.find('\x1A') == std::string::npos && bytes.find("vraie intelligence (pourmille") != std::string::npos;
    if (name.starts_with("run")) {
      EXPECT_TRUE(whole) << name;
    }
    EXPECT_EQ(read_figures(name + ".txt").complete, whole) << name;
  }
  // The files have both kinds.
  EXPECT_GT(complete, 3);
  EXPECT_LT(complete, static_cast<int>(names.size()));
}

// The export is UTF-8 whatever the names: a UTF-8 name is written as it is, each byte of a name
// that is no UTF-8 (made in another charset, or cut inside a character) as U+FFFD.
TEST(ResultExport, NamesThatAreNoUtf8StayUtf8) {
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    std::string name, field;
  } cases[] = {
      {"r\xC3\xA9sultat.txt", "r\xC3\xA9sultat.txt"},  // UTF-8
      {"r\xE9sultat.txt", "r" + bad + "sultat.txt"},   // Latin-1
      {"r\x82sultat.txt", "r" + bad + "sultat.txt"},   // code page 850
      {"a\xC3", "a" + bad},                           // cut inside its last character
      // An overlong "/", a surrogate and a code point past U+10FFFF: a replacement a byte.
      {"\xC0\xAF|\xED\xA0\x80|\xF4\x90\x80\x80", bad + bad + "|" + bad + bad + bad + "|" + bad + bad + bad + bad},
      {"\xF0\x9F\x98\x80;", "\"\xF0\x9F\x98\x80;\""},  // four bytes, quoted for its ";"
  };
  for (const auto& c : cases) {
    ResultFigures f;
    f.name = c.name;
    const std::string text = csv_text({f});
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, c.field.size() + 1), c.field + ";") << c.name;
  }
}

}  // namespace
}  // namespace advisor
