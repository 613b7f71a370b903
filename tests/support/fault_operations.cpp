// The counting and failing table behind FaultyOperations: each entry counts its operation,
// fails it when the fault says so, and otherwise hands it to the system's own.
#include "tests/support/fault_operations.h"

#include <cerrno>

namespace testing_support {
namespace {

struct State {
  OperationFault fault;
  int counts[kOperationKinds] = {};
  int total = 0;
  bool fired = false;
};

State* state = nullptr;

const shell::sys::Operations& real() { return shell::sys::system_operations(); }

// Counts the operation; true when it is to fail (errno is then set).
bool hit(Operation op) {
  int n = ++state->counts[static_cast<int>(op)];
  ++state->total;
  const OperationFault& f = state->fault;
  if (f.at == 0) return false;
  int k = f.op ? (*f.op == op ? n : 0) : state->total;
  if (k != f.at) return false;
  state->fired = true;
  errno = f.err;
  return true;
}

using shell::sys::FileStatus;
using shell::sys::Handle;
using shell::sys::NewFile;
using shell::sys::Offset;

// Each entry fails as its operation does (-1, or no handle, with errno set) when it is hit.
#define TESTING_FAILING_ENTRY(name, result, parameters, arguments) \
  [[maybe_unused]] result t_##name parameters {                     \
    return hit(Operation::name) ? static_cast<result>(-1) : real().name arguments; \
  }
SHELL_SYS_OPERATIONS(TESTING_FAILING_ENTRY)
#undef TESTING_FAILING_ENTRY

// A write that fails may have written half of its bytes, as a disk filling up does.
int t_write_part(Handle h, const char* buf, std::size_t n, std::size_t* done) {
  if (!hit(Operation::write_all)) return real().write_all(h, buf, n, done);
  int err = errno;
  std::size_t half = 0;
  if (state->fault.part_way && n > 1) real().write_all(h, buf, n / 2, &half);
  if (done) *done = half;
  errno = err;
  return -1;
}

// The handle is released even when its close reports a failure.
int t_close_anyway(Handle h) {
  if (!hit(Operation::close)) return real().close(h);
  int err = errno;
  real().close(h);
  errno = err;
  return -1;
}

shell::sys::Operations testing_table() {
  shell::sys::Operations table = {
#define TESTING_TABLE_ENTRY(name, result, parameters, arguments) t_##name,
      SHELL_SYS_OPERATIONS(TESTING_TABLE_ENTRY)
#undef TESTING_TABLE_ENTRY
  };
  table.write_all = t_write_part;
  table.close = t_close_anyway;
  return table;
}

}  // namespace

FaultyOperations::FaultyOperations(OperationFault fault) {
  state = new State{fault};
  scope_.emplace(testing_table());
}

FaultyOperations::~FaultyOperations() {
  scope_.reset();
  delete state;
  state = nullptr;
}

const char* name_of(Operation op) {
  static const char* const kNames[] = {
#define TESTING_OPERATION_NAME(name, result, parameters, arguments) #name,
      SHELL_SYS_OPERATIONS(TESTING_OPERATION_NAME)
#undef TESTING_OPERATION_NAME
  };
  return kNames[static_cast<int>(op)];
}

int FaultyOperations::count(Operation op) const { return state->counts[static_cast<int>(op)]; }
bool FaultyOperations::fired() const { return state->fired; }

}  // namespace testing_support
