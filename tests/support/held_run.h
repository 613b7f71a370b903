// A program run held by the preload shim (hold_copy_shim.cpp) at one point of a named file's
// life, on a file system without unnamed files, for a test to look at or kill it there.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

struct HeldRun {
  pid_t pid = -1;
  bool held = false;  // the run reached the point and waits there
};

// Starts `program` in the current folder with `args` and `input` as its whole standard input,
// held the first time the shim sees `when` ("made", "renaming", "renamed") for a path holding
// `at`; waits up to 10 s for it to get there. The handshake's fifos are made in `fifo_folder`.
HeldRun start_held(const std::string& program, const std::string& fifo_folder, const std::string& at,
                   const std::string& when, const std::string& input, const std::vector<std::string>& args = {});

// Lets a held run go on; it must have been held.
void let_go(const std::string& fifo_folder);

}  // namespace testing_support
