// The French messages of the I/O failure codes, in code page 850 bytes, as a failure
// carries them; codes without a message of their own are shown by number.
#include "shell/text/io_failure.h"

#include <gtest/gtest.h>

#include <functional>

#include "shell/text/statements.h"
#include "tests/support/channels.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

TEST(IoMessages, Cases) {
  const std::pair<int, const char*> cases[] = {
      {kFileNotFound, "Fichier introuvable"},
      {kBadFileName, "Nom de fichier incorrect"},
      {kTooManyOpenFiles, "Trop de fichiers ouverts"},
      {kAccessDenied, "Acc\x8As au fichier refus\x82"},
      {kBadNumber, "Saisie num\x82rique incorrecte"},
      {28, "Erreur E/S 28"},
      {kFileNotOpen, "Erreur E/S 103"},
  };
  for (auto [code, want] : cases) {
    EXPECT_EQ(io_message(code), want) << "code " << code;
    EXPECT_STREQ(IoFailure(code).what(), want) << "code " << code;
  }
}

// A failure that concerns a named file carries the line naming it and the action; a
// console's failure names nothing.
TEST(IoFailureFileLine, NamesTheFileAndTheAction) {
  testing_support::TempDir dir;
  testing_support::write_file("bank.txt", "x\r\n");
  testing_support::ConsoleFrom typed("quatre\n");
  TextFile bank("bank.txt"), missing("absent.txt"), nowhere("no/such/folder.txt"), closed("closed.txt");
  struct Case {
    const char* what;
    std::function<void()> op;
    const char* line;
  };
  const Case cases[] = {
      {"a missing file read", [&] { open_to_read(missing); }, "absent.txt : lecture impossible (Fichier introuvable)"},
      {"a file written in a missing folder", [&] { open_to_write(nowhere); },
       "no/such/folder.txt : \x82" "criture impossible (Nom de fichier incorrect)"},
      {"a write to a file open for reading", [&] { open_to_read(bank); write_line(bank, "y"); },
       "bank.txt : \x82" "criture impossible (Erreur E/S 105)"},
      {"a read of a closed file", [&] { discard_line(closed); }, "closed.txt : lecture impossible (Erreur E/S 103)"},
      {"a number typed wrongly on the console", [&] { read_int_line(typed.channel()); }, ""},
  };
  for (const Case& c : cases) {
    std::string line = "<none>";
    try {
      c.op();
    } catch (const IoFailure& e) {
      line = e.file_line();
    }
    EXPECT_EQ(line, c.line) << c.what;
  }
}

}  // namespace
}  // namespace shell
