// The command line of both programs: --help and --version, their text on standard output in
// the locale's charset, status 0, no file written and no dialog run; an unknown option refused
// with status 2, touching nothing; "--" and the arguments that are not options; --console,
// the dialog run as with no display.
#include <gtest/gtest.h>

#include <cstdlib>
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

using testing_support::names_in;
using testing_support::read_file;
using testing_support::run_program;
using testing_support::TempDir;
using testing_support::write_file;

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
     {"Usage : revidudarez [--help | --version | --check [FICHIER]]\n", "        revidudarez [--client CODE] --console\n",
      "        revidudarez [--client CODE] --menu\n", "  --client CODE\n", "test-psy.txt", "resultat.txt",
      "resultat-precedent.txt", "  resultats/ ", "resultat-AAAA-MM-JJ-HHMMSS.txt",
      {"  0  fin normale ou fenetre fermee\n", "  0  fin normale ou fen\xC3\xAAtre ferm\xC3\xA9" "e\n"},
      {"  1  echec (son message sur la sortie d'erreur)\n", "  1  \xC3\xA9" "chec (son message sur la sortie d'erreur)\n"},
      {"  2  option inconnue ou code de client incorrect : rien n'est lance ni touche\n",
       "  2  option inconnue ou code de client incorrect : rien n'est lanc\xC3\xA9 ni touch\xC3\xA9\n"},
      "  3  sans affichage ou avec --console : ", "--version  affiche la version\n",
      {"  --console  lance le questionnaire une fois dans la console, sans fenetre\n",
       "  --console  lance le questionnaire une fois dans la console, sans fen\xC3\xAAtre\n"},
      {"  4  --check, --convertir : la banque a des defauts\n", "  4  --check, --convertir : la banque a des d\xC3\xA9" "fauts\n"},
      "  --check [FICHIER]\n",
      {"Une autre option est refusee ; -- termine les options.\nTout autre argument est ignore.\n",
       "Une autre option est refus\xC3\xA9" "e ; -- termine les options.\nTout autre argument est ignor\xC3\xA9.\n"}}},
    {MIRELON,
     "mirelon",
     {"Usage : mirelon [--help | --version]\n", "        mirelon --console\n",
      "        mirelon --tableau FICHIER [FICHIER2]\n", "        mirelon --csv FICHIER...\n", "        mirelon --menu\n",
      {"sans \" .txt \"", "sans \xC2\xAB .txt \xC2\xBB"},
      "resultat ou resultat-precedent", "resultats/resultat-2026-12-24-153012",
      {"  0  fin normale ou fenetre fermee\n", "  0  fin normale ou fen\xC3\xAAtre ferm\xC3\xA9" "e\n"},
      {"  1  echec (son message sur la sortie d'erreur), ou entree vide\n",
       "  1  \xC3\xA9" "chec (son message sur la sortie d'erreur), ou entr\xC3\xA9" "e vide\n"},
      {"  2  option inconnue : rien n'est lance\n", "  2  option inconnue : rien n'est lanc\xC3\xA9\n"},
      {"  --console  lance le dialogue une fois dans la console, sans fenetre\n",
       "  --console  lance le dialogue une fois dans la console, sans fen\xC3\xAAtre\n"},
      {"Une autre option est refusee ; -- termine les options.\nTout autre argument est ignore.\n",
       "Une autre option est refus\xC3\xA9" "e ; -- termine les options.\nTout autre argument est ignor\xC3\xA9.\n"}}},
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
        const std::string shown = utf8 ? testing_support::as_the_programs_show(part.utf8) : part.ascii;
        EXPECT_NE(help.out.find(shown), std::string::npos) << c.name << ", " << l.what << ": " << shown;
      }
      if (!utf8) {
        for (char b : help.out) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << c.name << ", " << l.what;
      }
      EXPECT_EQ(help.out.find('\r'), std::string::npos) << c.name << ", " << l.what;
      EXPECT_EQ(help.out.find("table pseudo-aleatoire"), std::string::npos) << c.name;
      EXPECT_EQ(help.out.find("Quel est le titre"), std::string::npos) << c.name;
      EXPECT_EQ(help.out.substr(help.out.size() - 1), "\n") << c.name;
      EXPECT_EQ(names_in(dir.path()), std::vector<std::string>()) << c.name;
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

// Arguments that are not options, and every argument after "--", are ignored: the dialog runs.
TEST(ProgramOptions, OtherArgumentsAreIgnored) {
  const std::vector<std::string> ignored[] = {{"x"}, {"resultat", "x"}, {"--", "--help"}, {"--", "-x"}, {"x", "--"}};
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

// An argument before "--" that begins with '-' and is no option of the program ends it with
// status 2 and one line naming it, as typed, wherever it stands; no file is read or written.
TEST(ProgramOptions, UnknownOptionsAreRefused) {
  struct Case {
    const char* program;
    const char* name;
    std::vector<std::string> args;
    std::string refused;  // the argument named
  };
  const Case cases[] = {
      {REVIDUDAREZ, "revidudarez", {"--chek", "test-psy.txt"}, "--chek"},
      {REVIDUDAREZ, "revidudarez", {"-x"}, "-x"},
      {REVIDUDAREZ, "revidudarez", {"-h"}, "-h"},
      {REVIDUDAREZ, "revidudarez", {"--HELP"}, "--HELP"},
      {REVIDUDAREZ, "revidudarez", {"-"}, "-"},
      {REVIDUDAREZ, "revidudarez", {"--check=test-psy.txt"}, "--check=test-psy.txt"},
      {REVIDUDAREZ, "revidudarez", {"x", "--aide"}, "--aide"},
      {REVIDUDAREZ, "revidudarez", {"--help", "-x"}, "-x"},
      {REVIDUDAREZ, "revidudarez", {"--check", "-n"}, "-n"},
      {REVIDUDAREZ, "revidudarez", {"--r\xC3\xA9sultat"}, "--r\xC3\xA9sultat"},
      {MIRELON, "mirelon", {"--check"}, "--check"},
      {MIRELON, "mirelon", {"-x", "--"}, "-x"},
      {MIRELON, "mirelon", {"--console", "--consol"}, "--consol"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file("test-psy.txt", "bank\r\n");
    write_file("resultat.txt", "kept\r\n");
    auto run = run_program(c.program, dir.path(), "1\n1\n", "", c.args);
    EXPECT_EQ(run.status, 2) << c.name << " " << c.args[0];
    EXPECT_EQ(run.out, "") << c.name << " " << c.args[0];
    // Standard error is redirected: code page 850, the argument in the bytes typed.
    EXPECT_EQ(run.err, "Option inconnue : \xAE " + testing_support::as_the_programs_show(c.refused) + " \xAF ; \xAE " + c.name +
                           " --help \xAF donne la liste des options.\n")
        << c.args[0];
    EXPECT_EQ(names_in(dir.path()).size(), 2u) << c.name << " " << c.args[0];
    EXPECT_EQ(read_file("resultat.txt"), "kept\r\n") << c.args[0];
  }
}

// Every option is read before any acts; the first that answers ends the program alone,
// wherever --menu stands, and touches nothing (not even the menu's working folder).
TEST(ProgramOptions, TheFirstOptionThatAnswersEndsTheProgram) {
  struct Case {
    std::vector<std::string> args;
    bool help;  // else the version
  };
  const Case cases[] = {
      {{"--help", "--version"}, true},
      {{"--version", "--help"}, false},
      {{"--version", "x"}, false},
      {{"x", "--help"}, true},
      {{"--console", "--version"}, false},
      {{"--menu", "--help"}, true},
      {{"--menu", "--version", "--help"}, false},
      {{"--menu", "--console", "--help"}, true},
  };
  for (const Case& c : cases) {
    TempDir dir;
    testing_support::ScopedEnv home("HOME", dir.path());
    testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    for (const char* program : {REVIDUDAREZ, MIRELON}) {
      auto run = run_program(program, dir.path(), "", "", c.args);
      EXPECT_EQ(run.status, 0) << program << " " << c.args[0];
      EXPECT_EQ(run.out.starts_with("Usage : "), c.help) << program << " " << c.args[0];
      EXPECT_EQ(run.out.find("table pseudo-aleatoire"), std::string::npos) << program;
      EXPECT_EQ(names_in(dir.path()), std::vector<std::string>()) << program;
    }
  }
}

// An answering option that fails (no file given) still acts alone: the menu start makes no
// working folder before it.
TEST(ProgramOptions, AnAnswerBeforeOrAfterTheMenuTouchesNothing) {
  const std::vector<std::string> cases[] = {{"--menu", "--tableau"}, {"--csv", "--menu"}};
  for (const auto& args : cases) {
    TempDir dir;
    testing_support::ScopedEnv home("HOME", dir.path());
    testing_support::ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    auto run = run_program(MIRELON, dir.path(), "", "", args);
    EXPECT_EQ(run.status, 2) << args[0];
    EXPECT_EQ(run.out, "") << args[0];
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>()) << args[0];
  }
}

// --console runs the dialog once on the console, as with no display: the same bytes, files
// and statuses. (With a display that answers: the window tests.)
TEST(ProgramOptions, ConsoleRunsAsWithoutADisplay) {
  TempDir dir;
  write_file("test-psy.txt", testing_support::read_file(SAMPLE_BANK));
  std::string answers;
  for (int i = 0; i < 160; ++i) answers += "1\n";
  auto plain = run_program(REVIDUDAREZ, dir.path(), answers);
  const std::string result = read_file("resultat.txt");
  auto console = run_program(REVIDUDAREZ, dir.path(), answers, "", {"--console"});
  EXPECT_EQ(console.status, plain.status);
  EXPECT_EQ(console.err, plain.err);
  // The order is drawn from the clock: the transcripts agree from the first question on,
  // once each is read in its own order; the scores are the same.
  EXPECT_EQ(console.out.size(), plain.out.size());
  EXPECT_EQ(console.out.substr(console.out.size() - 200), plain.out.substr(plain.out.size() - 200));
  EXPECT_EQ(read_file("resultat.txt").size(), result.size());

  for (const char* input : {"resultat\n9\n1\n0\n", "resultat\n", ""}) {
    auto advisor_plain = run_program(MIRELON, dir.path(), input);
    auto advisor_console = run_program(MIRELON, dir.path(), input, "", {"--console"});
    EXPECT_EQ(advisor_console.status, advisor_plain.status) << input;
    EXPECT_EQ(advisor_console.out, advisor_plain.out) << input;
    EXPECT_EQ(advisor_console.err, advisor_plain.err) << input;
  }
  auto empty = run_program(REVIDUDAREZ, dir.path(), "", "", {"--console"});
  EXPECT_EQ(empty.status, 3);
  auto empty_advisor = run_program(MIRELON, dir.path(), "", "", {"--console"});
  EXPECT_EQ(empty_advisor.status, 1);
  EXPECT_EQ(empty_advisor.err, "Fichier introuvable.\n.txt : lecture impossible (Fichier introuvable)\n");
}

}  // namespace
