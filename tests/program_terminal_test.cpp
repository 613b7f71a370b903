// A whole program on a terminal: its console output and its failure on standard error are
// shown in the charset of the locale variables, also when the locale is not installed; an
// unknown option, and the advisor's incomplete reference file, are named as typed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/pty.h"
#include "tests/support/run_program.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

// Runs the questionnaire (or `program`) in the current folder with `input` as its standard
// input, `option` as its argument when given, and both output streams on one terminal; what
// the terminal received.
std::string run_on_terminal(const std::string& input, std::string option = {}, const char* program = REVIDUDAREZ) {
  testing_support::Pty pty;
  if (pty.slave < 0) return "<no terminal>";
  const int master = pty.master, slave = pty.slave;
  testing_support::write_file(".stdin", input);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, ".stdin", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, slave, 1);
  posix_spawn_file_actions_adddup2(&actions, slave, 2);
  ScopedEnv no_display("DISPLAY", std::nullopt), no_wayland("WAYLAND_DISPLAY", std::nullopt);
  std::string name = program;
  name.erase(0, name.rfind('/') + 1);
  char* argv[] = {name.data(), option.empty() ? nullptr : option.data(), nullptr};
  std::string got;
  pid_t pid;
  if (::posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0) {
    ::waitpid(pid, nullptr, 0);
    got = testing_support::drain(master, 100);
  }
  posix_spawn_file_actions_destroy(&actions);
  ::unlink(".stdin");
  return got;
}

TEST(ProgramOnTerminal, OutputAndFailureInTheLocaleCharset) {
  struct Case {
    const char* what;
    std::optional<std::string> lc_all, lang;
    const char* failure;  // the last line the terminal shows
    bool ascii_only;
  };
  const Case cases[] = {
      {"LC_ALL=C", "C", {}, "Saisie numerique incorrecte.\n", true},
      {"no locale variable", {}, {}, "Saisie numerique incorrecte.\n", true},
      {"LANG naming a UTF-8 locale not installed", {}, "xx_YY.UTF-8", "Saisie num\xC3\xA9rique incorrecte.\n", false},
      {"LC_ALL=C.UTF-8", "C.UTF-8", {}, "Saisie num\xC3\xA9rique incorrecte.\n", false},
  };
  TempDir dir;
  ASSERT_EQ(std::system((std::string("cp ") + SAMPLE_BANK + " test-psy.txt").c_str()), 0);
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.lc_all), ctype("LC_CTYPE", std::nullopt), lang("LANG", c.lang);
    std::string shown = run_on_terminal("1\n1\n2\nx\n");
    ASSERT_GE(shown.size(), std::string(c.failure).size()) << c.what << ": " << shown;
    EXPECT_EQ(shown.substr(shown.size() - std::string(c.failure).size()), c.failure) << c.what;
    EXPECT_NE(shown.find("table pseudo-aleatoire\r\n"), std::string::npos) << c.what;
    bool ascii = true;
    for (char b : shown) ascii = ascii && static_cast<unsigned char>(b) < 0x80;
    EXPECT_EQ(ascii, c.ascii_only) << c.what << ": " << shown;
  }
}

// An unknown option's line on a terminal: its quotes in the locale's charset, the argument in
// the bytes typed, never recoded.
TEST(ProgramOnTerminal, UnknownOptionNamedAsTyped) {
  struct Case {
    const char* lc_all;
    const char* shown;
  };
  const Case cases[] = {
      {"C.UTF-8",
       "Option inconnue : \xC2\xAB --r\xC3\xA9sultat \xC2\xBB ; \xC2\xAB revidudarez --help \xC2\xBB donne la liste "
       "des options.\n"},
      {"C", "Option inconnue : \" --r\xC3\xA9sultat \" ; \" revidudarez --help \" donne la liste des options.\n"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.lc_all), ctype("LC_CTYPE", std::nullopt), lang("LANG", std::nullopt);
    EXPECT_EQ(run_on_terminal("", "--r\xC3\xA9sultat"), c.shown) << c.lc_all;
  }
}

// The advisor's word about an incomplete reference file on a UTF-8 terminal: its accents
// shown in UTF-8, the file's name in the bytes typed, never recoded.
TEST(ProgramOnTerminal, IncompleteResultNamedAsTyped) {
  TempDir dir;
  testing_support::write_file("r\xC3\xA9sultat.txt", "Q lc x\r\n");
  ScopedEnv all("LC_ALL", "C.UTF-8"), ctype("LC_CTYPE", std::nullopt), lang("LANG", std::nullopt);
  const std::string shown = run_on_terminal("r\xC3\xA9sultat\n0\n", {}, MIRELON);
  EXPECT_NE(shown.find("Attention : r\xC3\xA9sultat.txt n'est pas un r\xC3\xA9sultat complet du questionnaire"),
            std::string::npos)
      << shown;
}

// A bank written in a UTF-8 editor and converted: its questions' accents shown right on a
// UTF-8 terminal. Every question of this bank is the same, so that the first one asked shows
// them; the answer typed wrongly ends the run there.
TEST(ProgramOnTerminal, ConvertedBankShowsItsAccents) {
  TempDir dir;
  std::string source;
  for (int q = 1; q <= 80; ++q)
    source += "Q la #" + std::to_string(q) + "\nUn homme trouve un portefeuille. Que fait-il ?\n   1. Il le garde.\n"
              "   2. Il le d\xC3\xA9pose au commissariat.\n   3. Il cherche le propri\xC3\xA9taire.\n";
  testing_support::write_file("ma-banque.txt", source);
  ScopedEnv all("LC_ALL", "C.UTF-8"), ctype("LC_CTYPE", std::nullopt), lang("LANG", std::nullopt);
  ASSERT_EQ(testing_support::run_program(REVIDUDAREZ, dir.path(), "", "", {"--convertir", "ma-banque.txt"}).status, 0);
  const std::string shown = run_on_terminal("x\n");
  EXPECT_NE(shown.find("   2. Il le d\xC3\xA9pose au commissariat.\r\n   3. Il cherche le propri\xC3\xA9taire.\r\n"),
            std::string::npos)
      << shown;
}

}  // namespace
