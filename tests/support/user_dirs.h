// A stand-in for the desktop's user-folders command (xdg-user-dir), for the tests of the menu
// start's documents folder.
#pragma once

#include <string>

namespace testing_support {

// Puts in `folder` an xdg-user-dir that prints `documents` as the documents folder, and returns
// a PATH that finds it first.
std::string fake_user_dirs(const std::string& folder, const std::string& documents);

}  // namespace testing_support
