// --help and --version of both programs: their text on standard output in the locale's
// charset, status 0, no file written and no dialog run; any other argument is ignored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tested_programs.h"

namespace {

// Standard error of a run without the bank: the message, then the line naming the file.
const char* const kMissingBank = "Fichier introuvable.\ntest-psy.txt : lecture impossible (Fichier introuvable)\n";

using testing_support::run_program;
using testing_support::TempDir;

std::vector<std::string> files_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

// A part of the --help text as an ASCII locale shows it and as a UTF-8 locale does.
struct Shown {
  Shown(const char* both) : ascii(both), utf8(both) {}
  Shown(const char* ascii_form, const char* utf8_form) : ascii(ascii_form), utf8(utf8_form) {}
  std::string ascii, utf8;
};

struct OptionCase {
  const char* program;
  const char* name;
  std::vector<Shown> must_show;  // parts of the --help text
};

const OptionCase kPrograms[] = {
    {REVIDUDAREZ,
     "revidudarez",
     {"Usage : revidudarez [--help | --version | --check [FICHIER]]\n", "test-psy.txt", "resultat.txt",
      "resultat-precedent.txt",
      {"  0  fin normale ou fenetre fermee\n", "  0  fin normale ou fen\xC3\xAAtre ferm\xC3\xA9" "e\n"},
      {"  1  echec (son message sur la sortie d'erreur)\n", "  1  \xC3\xA9" "chec (son message sur la sortie d'erreur)\n"},
      "  3  sans affichage", "--version  affiche la version\n",
      {"  4  --check : la banque a des defauts\n", "  4  --check : la banque a des d\xC3\xA9" "fauts\n"},
      "  --check [FICHIER]\n",
      {"Tout autre argument est ignore.\n", "Tout autre argument est ignor\xC3\xA9.\n"}}},
    {MIRELON,
     "mirelon",
     {"Usage : mirelon [--help | --version]\n", {"sans \" .txt \"", "sans \xC2\xAB .txt \xC2\xBB"},
      "resultat ou resultat-precedent",
      {"  0  fin normale ou fenetre fermee\n", "  0  fin normale ou fen\xC3\xAAtre ferm\xC3\xA9" "e\n"},
      {"  1  echec (son message sur la sortie d'erreur)\n", "  1  \xC3\xA9" "chec (son message sur la sortie d'erreur)\n"}}},
};

// The locale the programs run under: the help is in its charset even through a pipe.
struct LocaleCase {
  const char* what;
  std::optional<std::string> lc_all, lang;
  bool utf8;
};

const LocaleCase kLocales[] = {
    {"LC_ALL=C", "C", {}, false},
    {"no locale variable", {}, {}, false},
    {"LC_ALL=C.UTF-8", "C.UTF-8", {}, true},
    {"LANG naming a UTF-8 locale not installed", {}, "xx_YY.UTF-8", true},
};

// --help and --version write LF-ended lines in the locale's charset (ASCII for "C"), and
// touch no file.
TEST(ProgramOptions, HelpAndVersionTouchNoFile) {
  for (const LocaleCase& l : kLocales) {
    testing_support::ScopedEnv all("LC_ALL", l.lc_all), ctype("LC_CTYPE", std::nullopt), lang("LANG", l.lang);
    for (const OptionCase& c : kPrograms) {
      TempDir dir;
      auto version = run_program(c.program, dir.path(), "", "", {"--version"});
      EXPECT_EQ(version.status, 0) << c.name << ", " << l.what;
      EXPECT_EQ(version.out, std::string(c.name) + " " PROGRAM_VERSION "\n") << l.what;
      EXPECT_EQ(version.err, "") << c.name << ", " << l.what;

      auto help = run_program(c.program, dir.path(), "resultat\n", "", {"--help"});
      EXPECT_EQ(help.status, 0) << c.name << ", " << l.what;
      EXPECT_EQ(help.err, "") << c.name << ", " << l.what;
      // The Windows build shows the console's code page 850, whatever the locale.
      const bool utf8 = l.utf8 || testing_support::kUnderWine;
      for (const Shown& part : c.must_show) {
        const std::string shown = utf8 ? testing_support::shown_in_utf8_locale(part.utf8) : part.ascii;
        EXPECT_NE(help.out.find(shown), std::string::npos) << c.name << ", " << l.what << ": " << shown;
      }
      if (!utf8) {
        for (char b : help.out) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << c.name << ", " << l.what;
      }
      EXPECT_EQ(help.out.find('\r'), std::string::npos) << c.name << ", " << l.what;
      EXPECT_EQ(help.out.find("table pseudo-aleatoire"), std::string::npos) << c.name;
      EXPECT_EQ(help.out.find("Quel est le titre"), std::string::npos) << c.name;
      EXPECT_EQ(help.out.substr(help.out.size() - 1), "\n") << c.name;
      EXPECT_EQ(files_in(dir.path()), std::vector<std::string>()) << c.name;
    }
  }
}

// A full disk under standard output: --help ends with status 1 and says why on standard error.
TEST(ProgramOptions, HelpOnAFullOutputFails) {
  TempDir dir;
  for (const char* program : {REVIDUDAREZ, MIRELON}) {
    std::string command = std::string(program) + " --help >/dev/full 2>" + dir.path() + "/err";
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << program << ": " << status;
    EXPECT_EQ(testing_support::read_file(dir.path() + "/err"),
              "Erreur E/S " + std::to_string(testing_support::kDiskFullError) + ".\n")
        << program;
  }
}

TEST(ProgramOptions, OtherArgumentsAreIgnored) {
  const std::vector<std::string> ignored[] = {{"--aide"}, {"-h"}, {"--help", "--version"}, {"--version", "x"}, {"--HELP"}};
  for (const auto& args : ignored) {
    TempDir dir;
    auto questionnaire = run_program(REVIDUDAREZ, dir.path(), "", "", args);
    EXPECT_EQ(questionnaire.status, 1) << args[0];
    EXPECT_EQ(questionnaire.err, kMissingBank) << args[0];
    EXPECT_NE(questionnaire.out.find("table pseudo-aleatoire"), std::string::npos) << args[0];
    auto advisor = run_program(MIRELON, dir.path(), "absent\n", "", args);
    EXPECT_EQ(advisor.status, 1) << args[0];
    EXPECT_EQ(advisor.out, "Quel est le titre de votre fichier de reference ?\r\n") << args[0];
  }
}

}  // namespace
