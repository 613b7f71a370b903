// The French messages of the I/O failure codes, in code page 850 bytes, as a failure
// carries them; codes without a message of their own are shown by number.
#include "shell/text/io_failure.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace shell
