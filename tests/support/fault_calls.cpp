// The counting and failing system-call table behind FaultyCalls: each entry counts its
// call, fails it when the fault says so, and otherwise calls the real one.
#include "tests/support/fault_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <tuple>
#include <type_traits>
#include <utility>

#include "platform/posix/sys_posix.h"

namespace testing_support {
namespace {

struct State {
  Fault fault;
  std::function<void(const std::string&)> before_open;
  int counts[kCallKinds] = {};
  int total = 0;
  bool fired = false;
  bool fail_next_write = false;
  std::vector<Call> log = {};
};

State* state = nullptr;

const shell::sys::Calls& real() { return shell::sys::real_calls(); }

// Counts the call; true when it is to fail.
bool hit(Call c) {
  int n = ++state->counts[static_cast<int>(c)];
  ++state->total;
  state->log.push_back(c);
  const Fault& f = state->fault;
  if (f.at == 0) return false;
  int k = f.call ? (*f.call == c ? n : 0) : state->total;
  if (k == 0 || k < f.at || (k > f.at && !f.and_after)) return false;
  state->fired = true;
  return true;
}

// What a failed call returns, with errno set: a null pointer, 0 for isatty ("not a
// terminal"), -1 for the rest.
template <Call kind, class R>
R failure() {
  errno = state->fault.err;
  if constexpr (std::is_pointer_v<R>)
    return nullptr;
  else if constexpr (kind == Call::isatty)
    return 0;
  else
    return static_cast<R>(-1);
}

// A write that may fail, or write half of its bytes and then fail with the next (a disk
// filling up); the failing rest is not counted as a call of its own.
template <class R>
R write_with_fault(R (*real_write)(int, const void*, std::size_t), int fd, const void* b, std::size_t n) {
  if (std::exchange(state->fail_next_write, false)) return failure<Call::write, R>();
  if (!hit(Call::write)) return real_write(fd, b, n);
  if (!state->fault.short_write) return failure<Call::write, R>();
  state->fail_next_write = state->fault.err != 0;
  return real_write(fd, b, n > 1 ? n / 2 : n);
}

// The testing entry of a call: counted, failed when the fault says so, else the real call.
template <Call kind, class R, class... Args>
R faulty(R (*real_call)(Args...), Args... args) {
  if constexpr (kind == Call::write) {
    return write_with_fault(real_call, args...);
  } else {
    if constexpr (kind == Call::open || kind == Call::openat) {
      constexpr std::size_t kFlags = kind == Call::open ? 1 : 2;
      if (state->fault.no_unnamed_files && (std::get<kFlags>(std::tie(args...)) & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
      }
    }
    if (!hit(kind)) {
      if constexpr (kind == Call::open)
        if (state->before_open) state->before_open(std::get<0>(std::tie(args...)));
      return real_call(args...);
    }
    // As Linux does: a descriptor or folder is released even when closing it reports a failure.
    if constexpr (kind == Call::close || kind == Call::closedir) real_call(args...);
    return failure<kind, R>();
  }
}

#define TESTING_ENTRY(name, result, parameters, arguments) \
  result t_##name parameters { return faulty<Call::name>(real().name, TESTING_UNWRAP arguments); }
#define TESTING_UNWRAP(...) __VA_ARGS__
SHELL_SYS_CALLS(TESTING_ENTRY)
#undef TESTING_ENTRY
#undef TESTING_UNWRAP

const shell::sys::Calls kTesting = {
#define TESTING_TABLE_ENTRY(name, result, parameters, arguments) t_##name,
    SHELL_SYS_CALLS(TESTING_TABLE_ENTRY)
#undef TESTING_TABLE_ENTRY
};

}  // namespace

FaultyCalls::FaultyCalls(Fault fault, std::function<void(const std::string&)> before_open) {
  state = new State{fault, std::move(before_open)};
  scope_.emplace(kTesting);
}

FaultyCalls::~FaultyCalls() {
  scope_.reset();
  delete state;
  state = nullptr;
}

int FaultyCalls::count(Call c) const { return state->counts[static_cast<int>(c)]; }
int FaultyCalls::total() const { return state->total; }
bool FaultyCalls::fired() const { return state->fired; }
const std::vector<Call>& FaultyCalls::log() const { return state->log; }

}  // namespace testing_support
