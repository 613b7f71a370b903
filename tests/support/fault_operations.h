// The seam's operations for tests, the same on every system: counts them by kind and makes
// one of them fail (or one and every later one), restoring the system's own when it ends.
#pragma once

#include <optional>

#include "platform/sys.h"

namespace testing_support {

// The kinds of operation, one for each entry of the seam's table (platform/sys.h).
enum class Operation { status, read, write_all, close, truncate, seek, sync };
inline constexpr int kOperationKinds = 7;

struct OperationFault {
  std::optional<Operation> op;  // the kind that fails; any kind when empty
  int at = 0;                   // the at-th such operation fails (1 is the first); 0: none
  int err = 0;                  // its error number
  bool part_way = false;        // a write writes half of its bytes before it fails
};

class FaultyOperations {
 public:
  explicit FaultyOperations(OperationFault fault = {});
  ~FaultyOperations();
  FaultyOperations(const FaultyOperations&) = delete;
  FaultyOperations& operator=(const FaultyOperations&) = delete;

  int count(Operation op) const;  // operations of a kind so far
  bool fired() const;             // the fault was injected

 private:
  std::optional<shell::sys::ScopedOperations> scope_;
};

}  // namespace testing_support
