// The table and the export agree with the advice dialog: over generated result files (real
// runs of the questionnaire and files of markers in every place), for all twelve events,
// one file alone and two side by side; the table's lines fit 79 columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "advisor/dialog.h"
#include "advisor/export.h"
#include "advisor/table.h"
#include "formats/answered_questions.h"
#include "formats/result_format.h"
#include "questionnaire/dialog.h"
#include "shell/text/io_failure.h"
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

// The answer lines of `bytes` (even lines before the scores) other than "0/0", as split by
// the line ends CR LF the questionnaire writes.
int answer_lines_given(const std::string& bytes) {
  int given = 0, line = 1;
  std::string_view rest(bytes.data(), std::min(bytes.size(), bytes.find('\x1A')));
  while (!rest.empty() && line < formats::kFirstScoreLine) {
    std::string_view text = rest.substr(0, rest.find("\r\n"));
    if (line % 2 == 0 && text != formats::kNoAnswer) ++given;
    rest.remove_prefix(std::min(rest.size(), text.size() + 2));
    ++line;
  }
  return given;
}

// Real runs are complete; a generated file of 80 questions with no 0x1A is complete too when
// none of its answer lines is "0/0". The count is that of the answer lines, and the same fed
// a byte at a time as fed whole.
TEST(ResultTable, CompletenessIsTheQuestionnairesRuleWithEveryAnswer) {
  TempDir dir;
  std::vector<std::string> names = reference_files();
  int complete = 0;
  for (const std::string& name : names) {
    const ResultFigures f = read_figures(name + ".txt");
    complete += f.complete;
    const std::string bytes = read_file(name + ".txt");
    bool whole = bytes.find('\x1A') == std::string::npos && bytes.find("vraie intelligence (pourmille") != std::string::npos;
    if (name.starts_with("run")) {
      EXPECT_TRUE(whole) << name;
    }
    EXPECT_EQ(f.answered, answer_lines_given(bytes)) << name;
    EXPECT_EQ(f.complete, whole && f.answered == formats::kQuestions) << name;
    formats::AnsweredQuestions pieces;
    for (char c : bytes) pieces.take(std::string_view(&c, 1));
    EXPECT_EQ(pieces.count(), f.answered) << name;
  }
  // The files have both kinds.
  EXPECT_GE(complete, 3);
  EXPECT_LT(complete, static_cast<int>(names.size()));
}

// What the dialog gives for the file `name` (typed without ".txt"), all twelve events asked in
// one run: "S G1 P1 ... G12 P12", or the failure that ended it.
std::string dialog_all_events(const std::string& name) {
  std::string input = name + "\n";
  for (int e = 1; e <= kEvents; ++e) input += std::to_string(e) + "\n1\n" + (e < kEvents ? "1\n" : "0\n");
  auto run = testing_support::run_dialog(input, [](shell::TextFile& in, shell::TextFile& out) { run_advisor(in, out); });
  if (run.failure != 0) return "failure " + std::to_string(run.failure);
  const std::string score = "(sans cet ordinateur) \x85 ", counts = "Param\x8Atres vous influant : groupe : ";
  std::ostringstream s;
  s << std::stoll(run.console.substr(run.console.find(score) + score.size()));
  for (std::size_t at = 0; (at = run.console.find(counts, at)) != std::string::npos;) {
    at += counts.size();
    std::size_t persons = run.console.find(" personnes : ", at) + 13;
    s << " " << std::stoll(run.console.substr(at)) << " " << std::stoll(run.console.substr(persons));
  }
  return s.str();
}

// The same figures as the table and export read them, or the failure of that read.
std::string read_all_events(const std::string& name) {
  try {
    const ResultFigures f = read_figures(name + ".txt");
    std::ostringstream s;
    s << *f.score;
    for (const EventCounts& n : f.counts) s << " " << n.group << " " << n.persons;
    return s.str();
  } catch (const shell::IoFailure& e) {
    return "failure " + std::to_string(e.code());
  }
}

// Hostile bytes: markers, line ends of every kind, lone CRs and LFs, 0x1A, digits, score
// labels followed by numbers or not, some files longer than the channel's buffer, with the
// pieces that matter placed across its edge.
std::string hostile_result(std::mt19937& random, int shape) {
  const std::string pieces[] = {"l", "g", "la", "gG", "lb", "gH", "\r", "\n", "\r\n", "3", "3/1\r\n", "0/0\r\n",
                                " ", "x", "\r\r\n", "l\r\n", "g3", "$1F", "-", "12", "abc", "\x1A"};
  std::uniform_int_distribution<int> piece(0, static_cast<int>(std::size(pieces)) - 2), length(0, 400), label(0, 3);
  std::string r;
  if (shape == 1) r.assign(shell::kBufferSize - 1, 'x');  // the next piece starts at the buffer's last byte
  if (shape == 2) r.assign(shell::kBufferSize - 2, 'y');
  for (int n = length(random); n > 0; --n) {
    r += pieces[piece(random)];
    if (std::uniform_int_distribution<int>(0, 60)(random) == 0) r += std::string(formats::kScoreLabels[label(random)]);
  }
  if (std::uniform_int_distribution<int>(0, 9)(random) == 0) r += pieces[std::size(pieces) - 1];
  if (shape == 3) r += std::string(formats::kScoreLabels[3]) + "  abc\r\n";
  return r;
}

TEST(ResultTable, HostileFilesReadAsTheDialogReadsThem) {
  TempDir dir;
  std::mt19937 random(29);
  for (int f = 0; f < 60; ++f) {
    const std::string name = "hostile" + std::to_string(f);
    std::string bytes = hostile_result(random, f % 5);
    // A result of 163 lines and a last line: its per-mille score is read from the bytes there.
    if (f % 5 == 4)
      bytes = std::string(163, '\r') + std::string(formats::kScoreLabels[3]) + " " + std::to_string(random() % 2000) + bytes;
    write_file(name + ".txt", bytes);
    EXPECT_EQ(read_all_events(name), dialog_all_events(name)) << name;
  }
}

// A result's state, from its bytes: whole or cut, questions left unanswered, score lines
// that hold no number. The table needs only the per-mille score; the export leaves out what it
// cannot read, and such a row is never complete (its "complet" field).
TEST(ResultFigures, AnswersCountedAndUnreadableScoresLeftOut) {
  std::string answers;
  for (int q = 0; q < formats::kQuestions; ++q) answers += "la\r\n" + std::string(q % 8 == 0 ? "0/0" : "3/1") + "\r\n";
  std::string all = answers;
  for (int q = 0; q < formats::kQuestions; q += 8) all.replace(all.find("0/0"), 3, "2/2");
  const auto scores = [](const char* a, const char* b, const char* c, const char* s) {
    return std::string(formats::kScoreLabels[0]) + a + "\r\n" + std::string(formats::kScoreLabels[1]) + b + "\r\n" +
           std::string(formats::kScoreLabels[2]) + c + "\r\n" + std::string(formats::kScoreLabels[3]) + s + "\r\n";
  };
  using P = std::array<std::optional<std::int32_t>, 3>;
  const struct Case {
    const char* what;
    std::string bytes;
    int answered;
    bool complete, complete_row;
    P percentages;
    std::optional<std::int32_t> score;
    const char* file = "r.txt";
  } cases[] = {
      {"whole", all + scores("   25", "   50", "   75", "  500"), 80, true, true, {25, 50, 75}, 500},
      {"ten unanswered", answers + scores("   25", "   50", "   75", "  500"), 70, false, false, {25, 50, 75}, 500},
      {"cut after 40 questions", all.substr(0, all.size() / 2), 40, false, false, {}, 0},
      {"cut inside an answer line", all.substr(0, 8), 1, false, false, {}, 0},
      {"empty", "", 0, false, false, {}, 0},
      {"a percentage that is no number", all + scores("  abc", "   50", "   75", "  500"), 80, true, false,
       {std::nullopt, 50, 75}, 500},
      {"a percentage missing", all + scores("", "   50", "   75", "  500"), 80, true, false, {std::nullopt, 50, 75},
       500},
      {"the score that is no number", all + scores("   25", "   50", "   75", "  abc"), 80, true, false,
       {25, 50, 75}, std::nullopt},
      // Its last kind missing: every answer line holds something, but the run kept it as cut.
      {"whole, kept under the incomplete mark", all + scores("   25", "   50", "   75", "  500"), 80, false, false,
       {25, 50, 75}, 500, "resultats/resultat-2027-01-03-170458-incomplet.txt"},
  };
  for (const Case& c : cases) {
    const ResultFigures f = figures_of(c.file, c.bytes, ScoreRead::optional);
    EXPECT_EQ(f.answered, c.answered) << c.what;
    EXPECT_EQ(f.complete, c.complete) << c.what;
    EXPECT_EQ(f.percentages, c.percentages) << c.what;
    EXPECT_EQ(f.score, c.score) << c.what;
    const std::string csv = csv_text({f});
    EXPECT_NE(csv.find(c.complete_row ? "\";\"oui\";" : "\";\"non\";"), std::string::npos) << c.what;
    if (c.score) {
      const std::string table = table_text({figures_of(c.file, c.bytes, ScoreRead::required)});
      EXPECT_EQ(table.find("incomplet ou sans") != std::string::npos, !c.complete) << c.what;
      const std::string missing = std::to_string(80 - c.answered) + " questions sans r\x82ponse sur 80\n";
      EXPECT_EQ(table.find(missing) != std::string::npos, c.answered < 80) << c.what << "\n" << table;
    } else {
      try {
        figures_of("r.txt", c.bytes, ScoreRead::required);
        ADD_FAILURE() << c.what << ": read with no score";
      } catch (const shell::IoFailure& e) {
        EXPECT_EQ(e.code(), shell::kBadNumber) << c.what;
      }
    }
  }
}

// The export is UTF-8 whatever the names: a UTF-8 name is written as it is, each byte of a name
// that is no UTF-8 (made in another charset, or cut inside a character) as U+FFFD. Every name
// is quoted, its quotes doubled, and one that a spreadsheet would take for a formula is marked
// as a text by an apostrophe.
TEST(ResultExport, NamesQuotedInUtf8AndNeverAFormula) {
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
      {"\xF0\x9F\x98\x80;", "\xF0\x9F\x98\x80;"},  // four bytes, and a separator
      {"a\"b,c\td.txt", "a\"\"b,c\td.txt"},
      {"=1+1.txt", "'=1+1.txt"},
      {"+1", "'+1"},
      {"-2.txt", "'-2.txt"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"\t=1", "'\t=1"},
      {"\r=1", "'\r=1"},
      {"a=1", "a=1"},
      {"d/=1.txt", "d/=1.txt"},
      // What a spreadsheet reads as a number, quoted or not.
      {"0042", "'0042"},
      {"1e3", "'1e3"},
      {"1,5", "'1,5"},
      {"1 000", "'1 000"},
      {"12.txt", "12.txt"},
      {"e1", "e1"},
  };
  for (const auto& c : cases) {
    ResultFigures f;
    f.name = c.name;
    const std::string text = csv_text({f});
    const std::string row = text.substr(text.find("\r\n") + 2);
    EXPECT_TRUE(row.starts_with("\"" + c.field + "\";\"\";\"")) << c.name << ": " << row;
  }
  // A client code of digits keeps its leading zeros.
  ResultFigures coded;
  coded.name = "resultats/0012-2027-01-03-170458.txt";
  coded.client = "0012";
  const std::string text = csv_text({coded});
  EXPECT_NE(text.find("\r\n\"resultats/0012-2027-01-03-170458.txt\";\"'0012\";\""), std::string::npos) << text;
}

}  // namespace
}  // namespace advisor
