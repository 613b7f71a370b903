// "revidudarez --check" run as a bank author would: its report on standard output, its exit
// status 0, 4 or 1, no other file touched; and a run on a bank of LF lines, which warns on
// standard error and otherwise runs as it always has.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/crlf_lines.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

using namespace testing_support;

// The sample bank with its CR LF line ends made lone LFs.
std::string lf_bank() {
  std::string bank = read_file(SAMPLE_BANK);
  std::string lf;
  for (char c : bank)
    if (c != '\r') lf += c;
  return lf;
}

TEST(CheckProgram, ReportAndExitStatus) {
  struct Case {
    const char* what;
    const char* file;  // the bank's name in the folder; none when null
    std::string bank;
    std::vector<std::string> args;
    int status;
    std::string out_start, out_end, err;
  };
  const std::string sample = read_file(SAMPLE_BANK);
  const Case cases[] = {
      {"sample bank, default name",
       "test-psy.txt",
       sample,
       {"--check"},
       0,
       "test-psy.txt : aucun probl\xC3\xA8me, 80 questions.\n",
       "",
       ""},
      {"sample bank, named",
       "ma banque.txt",
       sample,
       {"--check", "ma banque.txt"},
       0,
       "ma banque.txt : aucun",
       "questions.\n",
       ""},
      {"later arguments ignored", "b.txt", sample, {"--check", "b.txt", "--help"}, 0, "b.txt : aucun", "", ""},
      {"a name after --, taken as a name", "-n", sample, {"--check", "--", "-n"}, 0, "-n : aucun", "", ""},
      {"LF line ends",
       "lf.txt",
       lf_bank(),
       {"--check", "lf.txt"},
       4,
       "lf.txt:1: 400 lignes finissent par LF seul",
       "\nlf.txt : 1 probl\xC3\xA8me.\n",
       ""},
      // The file's name is the user's own bytes, shown and quoted as they are, never recoded.
      {"LF line ends, an accented name",
       "\xC3\xA9t\xC3\xA9.txt",
       lf_bank(),
       {"--check", "\xC3\xA9t\xC3\xA9.txt"},
       4,
       "\xC3\xA9t\xC3\xA9.txt:1: 400 lignes finissent par LF seul (la fin de ligne d'Unix), la premi\xC3\xA8re "
       "ici : le questionnaire ne reconna\xC3\xAEt que celle de Windows (CR LF) ; il lit ces lignes comme une seule "
       "et pose des questions vides ou d\xC3\xA9" "cal\xC3\xA9" "es ; corriger : revidudarez --convertir " +
           // The name as the system's command line takes it: quoted for a POSIX shell, not on Windows.
           std::string(kUnderWine ? "\xC3\xA9t\xC3\xA9.txt" : "'\xC3\xA9t\xC3\xA9.txt'") + "\n"
       "\xC3\xA9t\xC3\xA9.txt : 1 probl\xC3\xA8me.\n",
       "\n\xC3\xA9t\xC3\xA9.txt : 1 probl\xC3\xA8me.\n",
       ""},
      {"no bank", nullptr, "", {"--check"}, 1, "", "",
       "Fichier introuvable.\ntest-psy.txt : lecture impossible (Fichier introuvable)\n"},
      {"a folder as the bank", nullptr, "", {"--check", "."}, 1, "", "",
       "Acc\x8As au fichier refus\x82.\n. : lecture impossible (Acc\x8As au fichier refus\x82)\n"},
      // An empty name still has its line, which shows it empty (Windows calls it a bad name).
      {"an empty name", nullptr, "", {"--check", ""}, 1, "", "",
       testing_support::kUnderWine
           ? "Nom de fichier incorrect.\n\xAE \xAF : lecture impossible (Nom de fichier incorrect)\n"
           : "Fichier introuvable.\n\xAE \xAF : lecture impossible (Fichier introuvable)\n"},
  };
  // The report is in the locale's charset, with LF ends, as --help is.
  testing_support::ScopedEnv all("LC_ALL", "C.UTF-8");
  for (const Case& c : cases) {
    TempDir dir;
    if (c.file != nullptr) write_file(c.file, c.bank);
    auto before = names_in(dir.path());
    auto run = run_program(REVIDUDAREZ, dir.path(), "1\n", "", c.args);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_TRUE(run.out.starts_with(as_the_programs_show(c.out_start))) << c.what << "\n" << run.out;
    EXPECT_TRUE(run.out.ends_with(as_the_programs_show(c.out_end))) << c.what << "\n" << run.out;
    if (c.status == 1) {
      EXPECT_EQ(run.out, "") << c.what;
    }
    EXPECT_EQ(run.err, c.err) << c.what;
    EXPECT_EQ(names_in(dir.path()), before) << c.what;
    if (c.file != nullptr) {
      EXPECT_EQ(read_file(c.file), c.bank) << c.what;
    }
  }
}

// A bank of LF lines reads as one line: question 1's code line is the whole file and every
// other line is empty. The run says so on standard error and does just that.
TEST(CheckProgram, RunOnAnLfBankWarnsAndRunsAsBefore) {
  TempDir dir;
  const std::string bank = lf_bank();
  write_file("test-psy.txt", bank);
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  auto run = run_program(REVIDUDAREZ, dir.path(), input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "Attention, test-psy.txt : lignes finies par LF seul (d\x8As la ligne 1) ; "
            "d\x82tails : \xAE revidudarez --check \xAF.\n");

  auto console = crlf_lines(run.out);
  auto result = crlf_lines(read_file("resultat.txt"));
  std::vector<int> order = order_table(console);
  ASSERT_EQ(order.size(), 80u);
  ASSERT_EQ(result.size(), 164u);
  for (std::size_t i = 0; i < 80; ++i) {
    EXPECT_EQ(result[2 * i], order[i] == 1 ? bank : "") << "position " << i + 1;
    EXPECT_EQ(result[2 * i + 1], "1/1");
    for (std::size_t n = 0; n < 4; ++n) EXPECT_EQ(console[10 + 7 * i + n], "") << "position " << i + 1;
  }
  EXPECT_EQ(result[160], "soumission intellectuelle :  100");
  EXPECT_EQ(read_file("test-psy.txt"), bank);
}

}  // namespace
