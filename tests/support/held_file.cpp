// Holding a named file for a test, through the statement a run uses.
#include "tests/support/held_file.h"

#include "shell/text/statements.h"

namespace testing_support {

HeldFile::HeldFile(const std::string& name) : file_(name) { shell::open_to_hold(file_, {}); }

}  // namespace testing_support
