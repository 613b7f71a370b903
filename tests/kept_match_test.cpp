// A result is kept already only when a file of the results folder, named as a kept result,
// holds its very bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/result_format.h"
#include "questionnaire/kept_match.h"
#include "shell/text/io_failure.h"
#include "tests/support/held_file.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::HeldFile;
using testing_support::TempDir;
using testing_support::write_file;

TEST(KeptMatch, OnlyAKeptResultWithTheSameBytes) {
  const std::string kResult = "1/1\r\nscores\r\n";
  const std::string kFolder = formats::kResultsFolder;
  struct Case {
    const char* what;
    const char* name;        // the file put in the folder, none when empty
    std::string bytes;
    bool kept;
  } cases[] = {
      {"a kept result with the same bytes", "resultat-2026-12-24-153012.txt", kResult, true},
      {"a client's kept result", "DUPONT-2026-12-24-153012-2.txt", kResult, true},
      {"same bytes under another name", "notes.txt", kResult, false},
      {"same size, other bytes", "resultat-2026-12-24-153012.txt", "1/2\r\nscores\r\n", false},
      {"the result and more", "resultat-2026-12-24-153012.txt", kResult + "x", false},
      {"an empty folder", "", "", false},
  };
  for (const Case& c : cases) {
    TempDir dir;
    write_file(formats::kResultName, kResult);
    std::filesystem::create_directory(kFolder);
    if (*c.name) write_file(kFolder + "/" + c.name, c.bytes);
    HeldFile result(formats::kResultName);
    EXPECT_EQ(result_is_kept(result.held(), kFolder), c.kept) << c.what;
    EXPECT_EQ(shell::take_io_error(), 0) << c.what;
  }

  TempDir dir;  // no folder, then a result that cannot be read
  write_file(formats::kResultName, kResult);
  {
    HeldFile result(formats::kResultName);
    EXPECT_FALSE(result_is_kept(result.held(), kFolder));
  }
  std::filesystem::create_directory(kFolder);
  write_file(kFolder + "/resultat-2026-12-24-153012.txt", kResult);
  EXPECT_FALSE(result_is_kept(shell::Held{shell::sys::kNoHandle, formats::kResultName, {}}, kFolder));
  EXPECT_EQ(shell::take_io_error(), 0);
}

}  // namespace
}  // namespace questionnaire
