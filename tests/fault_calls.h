// A system-call table for tests: counts the text layer's calls by kind and injects one
// fault (or a fault from some call on) into them, restoring the real table when it ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/text/sys.h"

namespace testing_support {

enum class Call {
  open, fstat, lstat, stat, flock, ftruncate, lseek, read, write, close, isatty, fcntl, rename, unlink,
  fsync, fchmod, readlink, poll, copy_file_range, linkat, memfd_create, pipe, opendir, readdir, closedir, tcflush
};
inline constexpr int kCallKinds = 26;

const char* call_name(Call c);

struct Fault {
  std::optional<Call> call;  // the kind of call that fails; any kind when empty
  int at = 0;                // the at-th such call fails (1 is the first); 0: none
  int err = 0;               // its errno
  bool and_after = false;    // every later such call fails too
  bool short_write = false;  // the write writes half of its bytes instead; with `err`, the
                             // write that follows (of the rest) then fails with it
};

// Replaces the table while it lives. `before_open`, when set, runs before each real open
// with its path (tests change the file system between the checks and the open there).
class FaultyCalls {
 public:
  explicit FaultyCalls(Fault fault = {}, std::function<void(const std::string&)> before_open = {});
  ~FaultyCalls();
  FaultyCalls(const FaultyCalls&) = delete;
  FaultyCalls& operator=(const FaultyCalls&) = delete;

  int count(Call c) const;  // calls of a kind so far
  int total() const;        // calls of all kinds so far
  bool fired() const;       // the fault was injected
  const std::vector<Call>& log() const;  // every call so far, in its order

 private:
  std::optional<shell::sys::ScopedCalls> scope_;
};

}  // namespace testing_support
