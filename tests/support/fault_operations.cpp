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
using shell::sys::Offset;

int t_status(Handle h, FileStatus& st) { return hit(Operation::status) ? -1 : real().status(h, st); }
std::ptrdiff_t t_read(Handle h, char* buf, std::size_t n) { return hit(Operation::read) ? -1 : real().read(h, buf, n); }
int t_write_all(Handle h, const char* buf, std::size_t n, std::size_t* done) {
  if (!hit(Operation::write_all)) return real().write_all(h, buf, n, done);
  int err = errno;
  std::size_t half = 0;
  if (state->fault.part_way && n > 1) real().write_all(h, buf, n / 2, &half);  // a disk filling up
  if (done) *done = half;
  errno = err;
  return -1;
}
int t_close(Handle h) {
  if (!hit(Operation::close)) return real().close(h);
  int err = errno;
  real().close(h);  // the handle is released even when its close reports a failure
  errno = err;
  return -1;
}
int t_truncate(Handle h, Offset length) { return hit(Operation::truncate) ? -1 : real().truncate(h, length); }
int t_seek(Handle h, Offset offset) { return hit(Operation::seek) ? -1 : real().seek(h, offset); }
int t_sync(Handle h) { return hit(Operation::sync) ? -1 : real().sync(h); }

const shell::sys::Operations kTesting = {t_status, t_read, t_write_all, t_close, t_truncate, t_seek, t_sync};

}  // namespace

FaultyOperations::FaultyOperations(OperationFault fault) {
  state = new State{fault};
  scope_.emplace(kTesting);
}

FaultyOperations::~FaultyOperations() {
  scope_.reset();
  delete state;
  state = nullptr;
}

int FaultyOperations::count(Operation op) const { return state->counts[static_cast<int>(op)]; }
bool FaultyOperations::fired() const { return state->fired; }

}  // namespace testing_support
