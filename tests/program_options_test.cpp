// --help and --version of both programs: their text on standard output, status 0, no file
// written and no dialog run; any other argument is ignored and the dialog runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/run_program.h"
#include "tests/temp_dir.h"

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

struct OptionCase {
  const char* program;
  const char* name;
  std::vector<std::string> must_show;  // parts of the --help text
};

const OptionCase kPrograms[] = {
    {REVIDUDAREZ,
     "revidudarez",
     {"Usage : revidudarez [--help | --version]\r\n", "test-psy.txt", "resultat.txt",
      "resultat-precedent.txt", "  0  fin normale ou fen\x88tre ferm\x82" "e\r\n",
      "  1  \x82" "chec (son message sur la sortie d'erreur)\r\n", "  3  sans affichage", "--version  affiche la version\r\n"}},
    {MIRELON,
     "mirelon",
     {"Usage : mirelon [--help | --version]\r\n", "sans \xAE .txt \xAF", "resultat ou resultat-precedent",
      "  0  fin normale ou fen\x88tre ferm\x82" "e\r\n", "  1  \x82" "chec (son message sur la sortie d'erreur)\r\n"}},
};

TEST(ProgramOptions, HelpAndVersionTouchNoFile) {
  for (const OptionCase& c : kPrograms) {
    TempDir dir;
    auto version = run_program(c.program, dir.path(), "", "", {"--version"});
    EXPECT_EQ(version.status, 0) << c.name;
    EXPECT_EQ(version.out, std::string(c.name) + " " PROGRAM_VERSION "\r\n");
    EXPECT_EQ(version.err, "") << c.name;

    auto help = run_program(c.program, dir.path(), "resultat\n", "", {"--help"});
    EXPECT_EQ(help.status, 0) << c.name;
    EXPECT_EQ(help.err, "") << c.name;
    for (const std::string& part : c.must_show) EXPECT_NE(help.out.find(part), std::string::npos) << c.name << ": " << part;
    EXPECT_EQ(help.out.find("table pseudo-aleatoire"), std::string::npos) << c.name;
    EXPECT_EQ(help.out.find("Quel est le titre"), std::string::npos) << c.name;
    EXPECT_EQ(help.out.substr(help.out.size() - 2), "\r\n") << c.name;
    EXPECT_EQ(files_in(dir.path()), std::vector<std::string>()) << c.name;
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
