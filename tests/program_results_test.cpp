// The kept results and the advisor's table and export as a user meets them: a failure to keep
// reported after the result is complete, --tableau and --csv on missing files, and the
// export of a folder read back with a CSV reader, with the dialog's counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/result_format.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

std::string answers(int shift) {
  std::string in;
  for (int i = 0; i < 80; ++i) in += std::to_string((i + shift) % 4) + "\n" + std::to_string((i * shift) % 3) + "\n";
  return in;
}

// A results folder that cannot be made: the run fails with status 1 once its result is
// complete and its scores are shown; standard error names the folder, after what the run
// tells of its answers (out of range, or missing at the end of the input), which is not lost.
TEST(KeptResultsProgram, AFailureToKeepIsReportedAfterTheResult) {
  const std::string failure =
      "Acc\x8As au fichier refus\x82.\nresultats : copie de sauvegarde impossible (Acc\x8As au fichier refus\x82)\n";
  const std::string all = answers(1);  // answers 0 at every fourth question: out of range
  std::string cut = all.substr(0, 30 * 2 * 2);
  cut = cut.substr(0, cut.rfind('\n', cut.size() - 2) + 1);  // a question's kind missing
  for (const std::string& input : {all, cut}) {
    TempDir dir;
    write_file("test-psy.txt", read_file(SAMPLE_BANK));
    write_file("resultats", "not a folder");
    auto run = run_program(REVIDUDAREZ, dir.path(), input);
    EXPECT_EQ(run.status, 1);
    ASSERT_TRUE(run.err.ends_with(failure)) << run.err;
    const std::string told = run.err.substr(0, run.err.size() - failure.size());
    EXPECT_TRUE(told.starts_with("Attention : ") && told.find(" hors de 1 \x85 3 (questions 4, 8, ") != std::string::npos)
        << told;
    EXPECT_EQ(told.find("Saisie termin\x82" "e avant la fin du questionnaire : 51 questions sans r\x82ponse (101 nombres)") !=
                  std::string::npos,
              input == cut)
        << told;
    EXPECT_NE(run.out.find("vraie intelligence (pourmille du maximum) :"), std::string::npos);
    const std::string result = read_file("resultat.txt");
    EXPECT_EQ(std::count(result.begin(), result.end(), '\n'), 164);
    EXPECT_EQ(read_file("resultats"), "not a folder");
  }
}

TEST(ResultTableProgram, MissingFilesAndWrongArguments) {
  TempDir dir;
  write_file("resultat.txt", "x\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
    int status = 1;
  };
  const Case cases[] = {
      {{"--tableau", "absent.txt"}, "Fichier introuvable.\nabsent.txt : lecture impossible (Fichier introuvable)\n"},
      {{"--tableau", "resultat.txt", "absent"}, "Fichier introuvable.\nabsent : lecture impossible (Fichier introuvable)\n"},
      {{"--tableau", "resultat"}, "Fichier introuvable.\nresultat : lecture impossible (Fichier introuvable)\n"},
      {{"--csv", "resultat.txt", "absent.txt"}, "Fichier introuvable.\nabsent.txt : lecture impossible (Fichier introuvable)\n"},
      {{"--tableau", "--", "-absent"}, "Fichier introuvable.\n-absent : lecture impossible (Fichier introuvable)\n"},
      {{"--tableau"}, "Usage : mirelon --tableau FICHIER [FICHIER2]\n", 2},
      {{"--tableau", "a", "b", "c"}, "Usage : mirelon --tableau FICHIER [FICHIER2]\n", 2},
      {{"--csv"}, "Usage : mirelon --csv FICHIER...\n", 2},
  };
  for (const Case& c : cases) {
    auto run = run_program(MIRELON, dir.path(), "resultat\n5\n1\n0\n", "", c.args);
    EXPECT_EQ(run.status, c.status) << c.args.back();
    EXPECT_EQ(run.out, "") << c.args.size();
    EXPECT_EQ(run.err, c.err);
  }
}

// The table of an incomplete result says so, in the user's charset.
TEST(ResultTableProgram, IncompleteResultAndCharset) {
  TempDir dir;
  write_file("court.txt", "x la y\r\n3/1\r\n");
  for (const char* locale : {"C", "C.UTF-8"}) {
    testing_support::ScopedEnv all("LC_ALL", locale);
    auto run = run_program(MIRELON, dir.path(), "", "", {"--tableau", "court.txt"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The Windows build shows the console's code page 850, whatever the locale.
    const bool utf8 = std::string_view(locale) == "C.UTF-8" || testing_support::kUnderWine;
    const auto shown = testing_support::as_the_programs_show;
    EXPECT_NE(run.out.find(utf8 ? shown("Fichier : court.txt\n  r\xC3\xA9sultat incomplet") : "Fichier : court.txt\n  resultat incomplet"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("\n 4 reproduction             2   2       1     0\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(utf8 ? shown("\n\xC3\x89v\xC3\xA8nement ") : "\nEvenement "), std::string::npos) << run.out;
  }
  // A name of one byte that the table's texts hold too ("\x82" is "\xE9" in code page 850): the
  // name is written as it is on its own line, and the texts are recoded all the same. (Windows
  // names are characters, not bytes: wine maps no such byte to one.)
  if (testing_support::kUnderWine) return;
  write_file("\x82", read_file("court.txt"));
  testing_support::ScopedEnv all("LC_ALL", "C.UTF-8");
  auto run = run_program(MIRELON, dir.path(), "", "", {"--tableau", "\x82"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("Fichier : \x82\n  r\xC3\xA9sultat incomplet ou sans r\xC3\xA9ponse")) << run.out;
  EXPECT_EQ(run.out.find('\x82', 11), std::string::npos) << run.out;
}

// A small CSV reader: the rows of `text`, each a list of fields; ";" separates fields, a
// field in quotes may hold ";", a doubled quote and line ends; rows end with CR LF.
std::vector<std::vector<std::string>> read_csv(std::string_view text) {
  std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    std::string& field = rows.back().back();
    if (quoted) {
      if (c != '"') {
        field.push_back(c);
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field.push_back('"');
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == ';') {
      rows.back().emplace_back();
    } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
      ++i;
      rows.emplace_back(1);
    } else {
      EXPECT_NE(c, '\n') << "a line end that is not CR LF at byte " << i;
      field.push_back(c);
    }
  }
  EXPECT_FALSE(quoted) << "a quote left open";
  EXPECT_EQ(rows.back(), std::vector<std::string>(1)) << "the last row has no CR LF";
  rows.pop_back();
  return rows;
}

// G and P of the 12 events as the advisor's dialog prints them for `typed`, in order.
std::vector<std::string> dialog_counts(const std::string& dir, const std::string& typed) {
  std::string input = typed + "\n";
  for (int e = 1; e <= 12; ++e) input += std::to_string(e) + "\n1\n" + (e < 12 ? "1\n" : "0\n");
  auto run = run_program(MIRELON, dir, input);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> counts;
  const std::string label = "Param\x8Atres vous influant : groupe : ";
  for (std::size_t at = 0; (at = run.out.find(label, at)) != std::string::npos;) {
    at += label.size();
    std::size_t sep = run.out.find(" personnes : ", at);
    counts.push_back(run.out.substr(at, sep - at));
    std::size_t end = run.out.find("\r\n", sep);
    counts.push_back(run.out.substr(sep + 13, end - sep - 13));
  }
  return counts;
}

TEST(ResultExportProgram, ReadsBackWithTheDialogsCounts) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  for (int shift : {1, 2}) ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers(shift)).status, 0);
  std::vector<std::string> kept;
  for (const auto& e : std::filesystem::directory_iterator("resultats")) kept.push_back("resultats/" + e.path().filename().string());
  ASSERT_EQ(kept.size(), 2u);
  std::sort(kept.begin(), kept.end());
  // A name that needs quoting (Windows names hold no '"'), and files of the folder that are
  // not results.
  const std::string quoted = testing_support::kUnderWine ? "resultats/resultat-a;b.txt" : "resultats/resultat-a;\"b\".txt";
  write_file(quoted, read_file(kept[0]));
  write_file("resultats/notes.txt", "x");
  write_file("resultats/resultat-x.bak", "x");
  write_file("cut.txt", read_file("resultat.txt").substr(0, 500));
  const std::vector<std::string> files = {kept[0], kept[1], quoted, "cut.txt"};

  auto run = run_program(MIRELON, dir.path(), "", "", {"--csv", "resultats", "cut.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.out.starts_with("\xEF\xBB\xBF"));
  auto rows = read_csv(std::string_view(run.out).substr(3));
  ASSERT_EQ(rows.size(), 1 + 4u);
  EXPECT_EQ(rows[0].size(), 7 + 24u);
  EXPECT_EQ(rows[0][1], "modifi\xC3\xA9 le");
  EXPECT_EQ(rows[0][7], "1 vie : groupe");
  EXPECT_EQ(rows[0][30], "12 etre soumis : personnes");
  // The folder's results in name order (the dates' digits before "a"), then the file given after it.
  const std::vector<std::string> order = {kept[0], kept[1], quoted, "cut.txt"};
  for (std::size_t r = 0; r < order.size(); ++r) {
    const std::vector<std::string>& row = rows[r + 1];
    ASSERT_EQ(row.size(), rows[0].size()) << r;
    EXPECT_EQ(row[0], order[r]);
    EXPECT_EQ(row[1].size(), 19u) << row[1];  // AAAA-MM-JJTHH:MM:SS
    EXPECT_EQ(row[1][10], 'T') << row[1];
    bool complete = order[r] != "cut.txt";
    EXPECT_EQ(row[2], complete ? "oui" : "non");
    EXPECT_EQ(row[3].empty(), !complete);
    std::string typed = order[r].substr(0, order[r].size() - 4);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 7, row.end()), dialog_counts(dir.path(), typed)) << order[r];
  }
  // The per mille and the three percentages of a kept result are those of its score lines.
  const std::string result = read_file(order[1]);
  for (std::size_t i = 0; i < formats::kScoreLabels.size(); ++i) {
    std::size_t at = result.find(formats::kScoreLabels[i]) + formats::kScoreLabels[i].size();
    EXPECT_EQ(std::stoi(result.substr(at)), std::stoi(rows[2][3 + i])) << i;
  }
}

}  // namespace
