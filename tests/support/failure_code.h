// The code of the I/O failure an operation raises, for tests that expect a failure (or
// none) from a statement, a dialog or a child process.
#pragma once

#include "shell/text/io_failure.h"

namespace testing_support {

// Runs `op`; the code of the shell::IoFailure it raised, or 0 when it raised none.
template <class Op>
int code_of(Op&& op) {
  try {
    op();
  } catch (const shell::IoFailure& e) {
    return e.code();
  }
  return 0;
}

}  // namespace testing_support
