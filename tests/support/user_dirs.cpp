// The stand-in command: a shell script that prints one folder, found first on the PATH given.
#include "tests/support/user_dirs.h"

#include <cstdlib>
#include <filesystem>

#include "tests/support/temp_dir.h"

namespace testing_support {

std::string fake_user_dirs(const std::string& folder, const std::string& documents) {
  std::filesystem::create_directories(folder);
  const std::string script = folder + "/xdg-user-dir";
  write_file(script, "#!/bin/sh\necho '" + documents + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms(0755));
  const char* path = std::getenv("PATH");
  return folder + ":" + (path ? path : "/usr/bin:/bin");
}

}  // namespace testing_support
