// The scratch installation: the program copied (its place decides where it looks for the
// bank) and the bank beside it.
#include "tests/support/installed_copy.h"

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace testing_support {

std::string install_questionnaire_under(const std::string& prefix) {
  std::filesystem::create_directories(prefix + "/bin");
  std::filesystem::create_directories(prefix + "/share/revidudarez-mirelon");
  std::filesystem::copy_file(REVIDUDAREZ, prefix + "/bin/revidudarez");
  write_file(prefix + "/share/revidudarez-mirelon/test-psy.txt", read_file(SAMPLE_BANK));
  return prefix + "/bin/revidudarez";
}

}  // namespace testing_support
