// The kept results and the advisor's table and export as a user meets them: a failure to keep
// reported after the result is complete, --tableau and --csv on missing files, and the
// export of a folder read back with a CSV reader, with the dialog's counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/kept_name.h"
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

// Answers 1 to 3 for every question: a result with all its questions answered.
std::string answers_in_range(int shift) {
  std::string in;
  for (int i = 0; i < 80; ++i) in += std::to_string((i + shift) % 3 + 1) + "\n" + std::to_string((i * shift) % 3) + "\n";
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
  // A kept result's client code, from its name, on a line of its own, kept in its bytes as the
  // name is; the questions without an answer counted.
  {
    const std::string code = testing_support::kUnderWine ? "Zoe" : "Zo\xC3\xA9";
    const std::string kept = "resultats/" + formats::kept_file_name({code, "2027-01-03-170458", 2, true});
    std::filesystem::create_directory("resultats");
    write_file(kept, read_file("court.txt"));
    testing_support::ScopedEnv all("LC_ALL", "C");
    auto run = run_program(MIRELON, dir.path(), "", "", {"--tableau", kept});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string incomplete = testing_support::kUnderWine ? testing_support::as_the_programs_show("r\xC3\xA9sultat incomplet")
                                                                : "resultat incomplet";
    EXPECT_NE(run.out.find("Fichier : " + kept + "\n  client : " + code + "\n  " + incomplete), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(" ou sans r"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  79 questions sans r"), std::string::npos) << run.out;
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

// The kept results of a folder: complete and cut, with and without a client's code, several of
// one second, in the order the runs were made; files of the folder whose names are no kept
// result's are left out, and a file given by its name is exported whatever its name.
TEST(ResultExportProgram, ReadsBackWithTheDialogsCounts) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  for (int shift : {1, 2}) ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers_in_range(shift)).status, 0);
  std::vector<std::string> made;
  for (const auto& e : std::filesystem::directory_iterator("resultats")) made.push_back("resultats/" + e.path().filename().string());
  ASSERT_EQ(made.size(), 2u);
  std::sort(made.begin(), made.end());
  const std::string whole = read_file(made[0]), other = read_file(made[1]), cut = whole.substr(0, 500);
  for (const std::string& m : made) ::unlink(m.c_str());
  // Windows names are code page 850 characters here, which the kept names' UTF-8 codes are not.
  const char* kAccented = testing_support::kUnderWine ? "Zoe" : "Zo\xC3\xA9";
  const auto kept = [](const char* client, const char* stamp, int n, bool incomplete) {
    return "resultats/" + formats::kept_file_name({client, stamp, n, incomplete});
  };
  const struct {
    std::string name, bytes, client;
    bool complete;
  } files[] = {
      {kept("", "2027-01-03-170458", 1, false), whole, "", true},
      {kept("", "2027-01-03-170458", 2, true), cut, "", false},
      {kept(kAccented, "2027-01-03-170458", 3, false), whole, kAccented, true},
      {kept("", "2027-01-03-170458", 10, false), other, "", true},
      // Another client's run of the same second, made last: its name needs no number.
      {kept("B", "2027-01-03-170458", 1, false), whole, "B", true},
      {kept("a_1", "2027-01-03-180000", 1, true), cut, "a_1", false},
  };
  // Each kept result keeps its run's time: the runs were made in the table's order.
  const auto made_at = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  for (std::size_t r = std::size(files); r-- > 0;) {
    write_file(files[r].name, files[r].bytes);
    std::filesystem::last_write_time(files[r].name, made_at + std::chrono::seconds(r));
  }
  write_file("resultats/notes.txt", "x");
  write_file("resultats/resultat-x.txt", "x");
  // A name that needs quoting (Windows names hold no '"'), given by its name.
  const std::string quoted = testing_support::kUnderWine ? "a;b,c.txt" : "a;\"b\",c.txt";
  write_file(quoted, whole);

  auto run = run_program(MIRELON, dir.path(), "", "", {"--csv", "resultats", quoted});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.out.starts_with("\xEF\xBB\xBF\"fichier\";\"client\";\"modifi\xC3\xA9 le\";\"complet\";"
                                  "\"questions r\xC3\xA9pondues\";\"soumission intellectuelle (%)\";"))
      << run.out;
  auto rows = read_csv(std::string_view(run.out).substr(3));
  ASSERT_EQ(rows.size(), 1 + std::size(files) + 1);
  EXPECT_EQ(rows[0].size(), 9 + 24u);
  EXPECT_EQ(rows[0][8], "vraie intelligence (pourmille du maximum)");
  EXPECT_EQ(rows[0][9], "1 vie : groupe");
  EXPECT_EQ(rows[0][32], "12 etre soumis : personnes");
  for (std::size_t r = 0; r <= std::size(files); ++r) {
    const std::vector<std::string>& row = rows[r + 1];
    const bool given = r == std::size(files);
    const std::string name = given ? quoted : files[r].name;
    ASSERT_EQ(row.size(), rows[0].size()) << r;
    EXPECT_EQ(row[0], name);
    EXPECT_EQ(row[1], given ? "" : files[r].client);
    EXPECT_EQ(row[2].size(), 19u) << row[2];  // AAAA-MM-JJTHH:MM:SS
    EXPECT_EQ(row[2][10], 'T') << row[2];
    const bool complete = given || files[r].complete;
    EXPECT_EQ(row[3], complete ? "oui" : "non");
    EXPECT_EQ(row[4], complete ? "80" : "29") << name;  // the cut one ends in its 30th question's code line
    EXPECT_EQ(row[5].empty(), !complete);
    std::string typed = name.substr(0, name.size() - 4);
    EXPECT_EQ(std::vector<std::string>(row.begin() + 9, row.end()), dialog_counts(dir.path(), typed)) << name;
  }
  // The per mille and the three percentages of a kept result are those of its score lines.
  for (std::size_t i = 0; i < formats::kScoreLabels.size(); ++i) {
    std::size_t at = whole.find(formats::kScoreLabels[i]) + formats::kScoreLabels[i].size();
    EXPECT_EQ(std::stoi(whole.substr(at)), std::stoi(rows[1][5 + i])) << i;
  }
}

// A score line that holds no number: the table, which shows no percentage, reads the file as
// the dialog does; the export leaves that field empty and says the row is not complete. A
// per-mille score that is no number fails the table as it fails the dialog.
TEST(ResultExportProgram, ScoreLinesThatHoldNoNumber) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers_in_range(1)).status, 0);
  std::string result = read_file("resultat.txt");
  const std::string first(formats::kScoreLabels[0]), last(formats::kScoreLabels[3]);
  std::string bad_first = result, bad_last = result;
  std::size_t at = bad_first.find(first) + first.size();
  bad_first.replace(at, bad_first.find("\r\n", at) - at, "  abc");
  at = bad_last.find(last) + last.size();
  bad_last.replace(at, bad_last.find("\r\n", at) - at, "  abc");
  write_file("bad-first.txt", bad_first);
  write_file("bad-last.txt", bad_last);

  auto table = run_program(MIRELON, dir.path(), "", "", {"--tableau", "bad-first.txt"});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("S, intelligence"), std::string::npos) << table.out;
  EXPECT_EQ(table.out.find("incomplet"), std::string::npos) << table.out;  // whole, every question answered
  table = run_program(MIRELON, dir.path(), "", "", {"--tableau", "bad-last.txt"});
  EXPECT_EQ(table.status, 1);
  EXPECT_EQ(table.out, "");
  EXPECT_EQ(table.err, "Saisie num\x82rique incorrecte.\nbad-last.txt : lecture impossible (Saisie num\x82rique incorrecte)\n");

  auto csv = run_program(MIRELON, dir.path(), "", "", {"--csv", "bad-first.txt", "bad-last.txt", "resultat.txt"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  auto rows = read_csv(std::string_view(csv.out).substr(3));
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 3, rows[1].begin() + 9),
            (std::vector<std::string>{"non", "80", "", rows[3][6], rows[3][7], rows[3][8]}));
  EXPECT_EQ(std::vector<std::string>(rows[2].begin() + 3, rows[2].begin() + 9),
            (std::vector<std::string>{"non", "80", rows[3][5], rows[3][6], rows[3][7], ""}));
  EXPECT_EQ(rows[3][3], "oui");
  EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 9, rows[1].end()),
            std::vector<std::string>(rows[3].begin() + 9, rows[3].end()));
}

// A command line's names are used whole, however long: a result 315 bytes deep, by its name
// and by its folder.
TEST(ResultExportProgram, LongNamesUsedWhole) {
  if (testing_support::kUnderWine) GTEST_SKIP() << "a Windows name this long needs its own form";
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  ASSERT_EQ(run_program(REVIDUDAREZ, dir.path(), answers_in_range(1)).status, 0);
  std::string folder = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(82, 'c');
  std::filesystem::create_directories(folder);
  const std::string name = folder + "/" + formats::kept_file_name({"", "2027-01-03-170458", 1, false});
  ASSERT_EQ(name.size(), 315u);
  write_file(name, read_file("resultat.txt"));
  // The name cut where a typed one is: a file that must not be read.
  write_file(name.substr(0, 259), "x\r\n");

  auto table = run_program(MIRELON, dir.path(), "", "", {"--tableau", name});
  EXPECT_EQ(table.status, 0) << table.err;
  EXPECT_NE(table.out.find("Fichier : " + name + "\n\n"), std::string::npos) << table.out;
  auto csv = run_program(MIRELON, dir.path(), "", "", {"--csv", folder, name});
  ASSERT_EQ(csv.status, 0) << csv.err;
  auto rows = read_csv(std::string_view(csv.out).substr(3));
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t r : {1u, 2u}) {
    EXPECT_EQ(rows[r][0], name);
    EXPECT_EQ(rows[r][3], "oui");
  }
}

}  // namespace
