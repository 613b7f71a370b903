// The counting and failing system-call table behind FaultyCalls: each entry counts its
// call, fails it when the fault says so, and otherwise calls the real one.
#include "tests/fault_calls.h"

#include <cerrno>
#include <utility>

#include "shell/text/sys.h"

namespace testing_support {
namespace {

// Each t_ function first asks hit(), which counts and logs the call and decides whether the fault
// applies, then either fails with the fault's errno or forwards to the real table. The table holds
// plain functions, so they reach the current fault and counters through one file-wide pointer.
// FaultyCalls sets that pointer before it installs the table and clears it only after removing the
// table; its lifetimes must therefore not overlap.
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
  // Incremented before use, so the first call of a kind gives 1, as Fault::at counts.
  int n = ++state->counts[static_cast<int>(c)];
  ++state->total;
  state->log.push_back(c);
  const Fault& f = state->fault;
  // Tested after the counting, so a run without a fault still yields the counts and the log.
  if (f.at == 0) return false;
  // The call's position among those the fault is about; 0 means another kind. With call = write
  // and at = 3, an open gives 0 and passes, the third write gives 3 and fails, and the fourth
  // fails only with and_after.
  int k = f.call ? (*f.call == c ? n : 0) : state->total;
  if (k == 0 || k < f.at || (k > f.at && !f.and_after)) return false;
  // Also set for a short write, even though that call itself succeeds.
  state->fired = true;
  return true;
}

template <class R>
R fail() {
  errno = state->fault.err;
  return static_cast<R>(-1);
}

int t_open(const char* path, int flags, mode_t mode) {
  if (hit(Call::open)) return fail<int>();
  // An open chosen to fail returns before this, so the hook sees only paths about to be really
  // opened.
  if (state->before_open) state->before_open(path);
  return real().open(path, flags, mode);
}
int t_fstat(int fd, struct stat* st) { return hit(Call::fstat) ? fail<int>() : real().fstat(fd, st); }
int t_lstat(const char* p, struct stat* st) { return hit(Call::lstat) ? fail<int>() : real().lstat(p, st); }
int t_stat(const char* p, struct stat* st) { return hit(Call::stat) ? fail<int>() : real().stat(p, st); }
int t_flock(int fd, int op) { return hit(Call::flock) ? fail<int>() : real().flock(fd, op); }
int t_ftruncate(int fd, off_t n) { return hit(Call::ftruncate) ? fail<int>() : real().ftruncate(fd, n); }
off_t t_lseek(int fd, off_t o, int w) { return hit(Call::lseek) ? fail<off_t>() : real().lseek(fd, o, w); }
ssize_t t_read(int fd, void* b, std::size_t n) { return hit(Call::read) ? fail<ssize_t>() : real().read(fd, b, n); }
ssize_t t_write(int fd, const void* b, std::size_t n) {
  // Clears the flag as it reads it, so one write fails. It comes before hit(), so this failure is
  // neither counted nor logged.
  if (std::exchange(state->fail_next_write, false)) return fail<ssize_t>();
  if (!hit(Call::write)) return real().write(fd, b, n);
  if (!state->fault.short_write) return fail<ssize_t>();
  // A short write; with an error, the write of the rest fails with it (a disk filling up).
  state->fail_next_write = state->fault.err != 0;
  // Half rounded down: 9 bytes become 4. A single byte is written whole, since half of it would be
  // 0 and the caller would make no progress.
  return real().write(fd, b, n > 1 ? n / 2 : n);
}
int t_close(int fd) {
  if (!hit(Call::close)) return real().close(fd);
  real().close(fd);  // as Linux does: the descriptor is released even when close reports a failure
  return fail<int>();
}
int t_isatty(int fd) {
  if (!hit(Call::isatty)) return real().isatty(fd);
  // isatty reports failure as 0, not -1, so fail() does not fit here.
  errno = state->fault.err;
  return 0;
}
int t_fcntl(int fd, int cmd, int arg) { return hit(Call::fcntl) ? fail<int>() : real().fcntl(fd, cmd, arg); }
int t_rename(const char* a, const char* b) { return hit(Call::rename) ? fail<int>() : real().rename(a, b); }
int t_unlink(const char* p) { return hit(Call::unlink) ? fail<int>() : real().unlink(p); }
int t_fsync(int fd) { return hit(Call::fsync) ? fail<int>() : real().fsync(fd); }
int t_fchmod(int fd, mode_t m) { return hit(Call::fchmod) ? fail<int>() : real().fchmod(fd, m); }
ssize_t t_readlink(const char* p, char* b, std::size_t n) {
  return hit(Call::readlink) ? fail<ssize_t>() : real().readlink(p, b, n);
}
int t_poll(struct pollfd* f, nfds_t n, int t) { return hit(Call::poll) ? fail<int>() : real().poll(f, n, t); }
ssize_t t_copy_file_range(int in, off_t* io, int out, off_t* oo, std::size_t n, unsigned fl) {
  return hit(Call::copy_file_range) ? fail<ssize_t>() : real().copy_file_range(in, io, out, oo, n, fl);
}
int t_linkat(int fd, const char* a, int td, const char* b, int fl) {
  return hit(Call::linkat) ? fail<int>() : real().linkat(fd, a, td, b, fl);
}
int t_memfd_create(const char* n, unsigned fl) { return hit(Call::memfd_create) ? fail<int>() : real().memfd_create(n, fl); }
int t_pipe(int fds[2]) { return hit(Call::pipe) ? fail<int>() : real().pipe(fds); }
DIR* t_opendir(const char* p) {
  if (!hit(Call::opendir)) return real().opendir(p);
  errno = state->fault.err;
  return nullptr;
}
struct dirent* t_readdir(DIR* d) {
  if (!hit(Call::readdir)) return real().readdir(d);
  // readdir returns null at the end of a folder too; only a changed errno tells a failure from it.
  errno = state->fault.err;
  return nullptr;
}
int t_closedir(DIR* d) {
  if (!hit(Call::closedir)) return real().closedir(d);
  real().closedir(d);  // released all the same, as close does
  return fail<int>();
}
int t_tcflush(int fd, int queue) { return hit(Call::tcflush) ? fail<int>() : real().tcflush(fd, queue); }

// Filled by position, so the order must be that of the members of shell::sys::Calls. Entries of
// the same signature, such as t_close and t_fsync, would swap without a compile error.
const shell::sys::Calls kTesting = {t_open,     t_fstat,    t_lstat,           t_stat,     t_flock,
                                    t_ftruncate, t_lseek,   t_read,            t_write,    t_close,
                                    t_isatty,   t_fcntl,    t_rename,          t_unlink,   t_fsync,
                                    t_fchmod,   t_readlink, t_poll,            t_copy_file_range, t_linkat,
                                    t_memfd_create, t_pipe, t_opendir,         t_readdir,  t_closedir, t_tcflush};

}  // namespace

const char* call_name(Call c) {
  // Indexed by the enumerator's value, so the names must keep the order of Call.
  static const char* const names[kCallKinds] = {
      "open",   "fstat",    "lstat", "stat",   "flock",           "ftruncate", "lseek",        "read",  "write",
      "close",  "isatty",   "fcntl", "rename", "unlink",          "fsync",     "fchmod",       "readlink", "poll",
      "copy_file_range", "linkat", "memfd_create", "pipe", "opendir", "readdir", "closedir", "tcflush"};
  return names[static_cast<int>(c)];
}

FaultyCalls::FaultyCalls(Fault fault, std::function<void(const std::string&)> before_open) {
  // Must exist before the table is installed, because every entry dereferences it unchecked.
  state = new State{fault, std::move(before_open)};
  scope_.emplace(kTesting);
}

FaultyCalls::~FaultyCalls() {
  // The real table comes back first, so no call can reach the state once it is deleted.
  scope_.reset();
  delete state;
  state = nullptr;
}

int FaultyCalls::count(Call c) const { return state->counts[static_cast<int>(c)]; }
int FaultyCalls::total() const { return state->total; }
bool FaultyCalls::fired() const { return state->fired; }
// The reference points into the shared state and dies with this object; copy the log to keep it
// longer.
const std::vector<Call>& FaultyCalls::log() const { return state->log; }

}  // namespace testing_support
