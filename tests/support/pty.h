// A pseudo-terminal for tests of what a terminal shows: its two ends, with the output's
// post-processing off so that bytes arrive exactly as written, and a read of what arrived.
#pragma once

#include <string>

namespace testing_support {

// A terminal's two ends; both are -1 when none can be had.
struct Pty {
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
  int master = -1, slave = -1;
};

// What the terminal's other side has received so far, waiting up to `wait_ms` for each piece.
std::string drain(int master, int wait_ms = 200);

}  // namespace testing_support
