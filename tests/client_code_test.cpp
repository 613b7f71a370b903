// The client's code: read in the terminal's charset, and given to a kept result by a rename
// that keeps its time and mark and never replaces another file.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "formats/kept_name.h"
#include "questionnaire/client_code.h"
#include "questionnaire/kept_results.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using namespace testing_support;

TEST(ClientCode, TypedInTheTerminalsCharset) {
  struct Case {
    std::optional<std::string> lc_all, lang;
    std::string typed, utf8;
  };
  const Case cases[] = {
      {"C.UTF-8", {}, "\xC3\x89lodie", "\xC3\x89lodie"},
      {{}, "xx_YY.IBM850", "\x90lodie", "\xC3\x89lodie"},  // code page 850, named by a locale not installed
      {"C", {}, "DUP-01", "DUP-01"},
  };
  for (const Case& c : cases) {
    ScopedEnv all("LC_ALL", c.lc_all), ctype("LC_CTYPE", std::nullopt), lang("LANG", c.lang);
    EXPECT_EQ(typed_in_utf8(c.typed), c.utf8) << c.typed;
    EXPECT_TRUE(formats::valid_client_code(typed_in_utf8(c.typed))) << c.typed;
  }
}

TEST(ClientCode, GivenByARenameThatReplacesNothing) {
  TempDir dir;
  std::filesystem::create_directory("resultats");
  write_file("resultats/resultat-2027-01-03-170458-incomplet.txt", "mine\r\n");
  write_file("resultats/resultat-2027-01-03-170458-2.txt", "theirs\r\n");
  write_file("resultats/DUP-2027-01-03-170458-incomplet.txt", "an earlier one\r\n");
  EXPECT_EQ(give_client("resultat-2027-01-03-170458-incomplet.txt", "DUP"), "DUP-2027-01-03-170458-2-incomplet.txt");
  EXPECT_EQ(read_file("resultats/DUP-2027-01-03-170458-2-incomplet.txt"), "mine\r\n");
  EXPECT_EQ(read_file("resultats/DUP-2027-01-03-170458-incomplet.txt"), "an earlier one\r\n");
  EXPECT_FALSE(exists("resultats/resultat-2027-01-03-170458-incomplet.txt"));
  EXPECT_EQ(give_client("resultat-2027-01-03-170458-2.txt", "\xC3\x89lodie"), "\xC3\x89lodie-2027-01-03-170458.txt");
  EXPECT_EQ(read_file("resultats/\xC3\x89lodie-2027-01-03-170458.txt"), "theirs\r\n");
}

}  // namespace
}  // namespace questionnaire
