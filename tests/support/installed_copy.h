// The questionnaire laid out as the package installs it, under a scratch prefix: a menu start
// finds its sample bank beside it there, as it does once installed.
#pragma once

#include <string>

namespace testing_support {

// Copies the built questionnaire to `prefix`/bin and the sample bank to its installed place
// under `prefix`/share; the copy's path.
std::string install_questionnaire_under(const std::string& prefix);

}  // namespace testing_support
