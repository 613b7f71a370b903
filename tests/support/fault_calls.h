// A system-call table for tests: counts the text layer's calls by kind and injects one
// fault (or a fault from some call on) into them, restoring the real table when it ends.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/posix/sys_posix.h"

namespace testing_support {

// The kinds of system call, one for each entry of the table (platform/posix/sys_calls.h).
enum class Call {
#define TESTING_CALL_KIND(name, result, parameters, arguments) name,
  SHELL_SYS_CALLS(TESTING_CALL_KIND)
#undef TESTING_CALL_KIND
};
#define TESTING_CALL_COUNT(name, result, parameters, arguments) +1
inline constexpr int kCallKinds = 0 SHELL_SYS_CALLS(TESTING_CALL_COUNT);
#undef TESTING_CALL_COUNT

struct Fault {
  std::optional<Call> call;  // the kind of call that fails; any kind when empty
  int at = 0;                // the at-th such call fails (1 is the first); 0: none
  int err = 0;               // its errno
  bool and_after = false;    // every later such call fails too
  bool short_write = false;  // the write writes half of its bytes instead; with `err`, the
                             // write that follows (of the rest) then fails with it
  bool no_unnamed_files = false;  // every open (or openat) of an unnamed file (O_TMPFILE) fails with
                                  // EOPNOTSUPP, uncounted, as on a file system without them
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
