// The failures that every system names alike: Windows' own numbers, onto which the POSIX side
// maps its errno of a failed open (open_failure_code() in sys.h), and which a refused open gives.
#pragma once

namespace shell::sys {

enum FailureNumber : int {
  kFileNotFound = 2,
  kBadFileName = 3,
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,
};

}  // namespace shell::sys
