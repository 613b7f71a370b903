// A program run held by the preload shim (hold_copy_shim.cpp) right after it creates a given
// file, driven through its standard input: the fifos, the run, the wait until held, its release.
#pragma once

#include <string>

#include <sys/types.h>

namespace testing_support {

class HeldProgram {
 public:
  // Makes the fifos in `dir` and starts `program` there under the shim `shim`, its standard
  // input a pipe (input()), its standard error into the file `err` and its standard output
  // into the file `out` when given; it is held at the first new file whose name holds `at`
  // (empty: the shim's own choice, the copy's file).
  HeldProgram(const std::string& program, const std::string& shim, const std::string& dir, const std::string& at = "",
          const std::string& err = "", const std::string& out = "");
  HeldProgram(const HeldProgram&) = delete;
  HeldProgram& operator=(const HeldProgram&) = delete;

  pid_t pid() const { return pid_; }
  // The writing end of the run's standard input, or -1.
  int input() const { return input_; }
  // Writes `bytes` to the run's standard input and closes it.
  bool type_and_close(const std::string& bytes);

  // Waits up to 10 s for the run to be held; false when it never was.
  bool await_held();
  // Lets the held run go on (or kills it when it was never held) and returns its wait status.
  int release();

 private:
  std::string ready_, go_;
  pid_t pid_ = -1;
  int input_ = -1;
  bool held_ = false;
};

}  // namespace testing_support
