// The exit guard on POSIX systems: a signal handler (SIGINT, SIGTERM, SIGHUP, SIGQUIT) that
// does only async-signal-safe work: reads the lock-free marks, truncates, unlinks, restores
// the default action and raises again.
#include "shell/text/exit_guard.h"
#include "shell/text/exit_guard_posix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <limits.h>

#include "shell/text/sys_posix.h"

namespace shell {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The temporary name, written while `temp_set` is false and read only while it is true.
char temp_name[PATH_MAX];
std::atomic<bool> temp_set{false};

void on_exit_signal(int sig) {
  int saved = errno;
  sys::Handle fd;
  sys::Offset mark;
  if (guarded_output(fd, mark)) sys::calls().ftruncate(static_cast<int>(fd), mark);
  if (temp_set.load()) sys::calls().unlink(temp_name);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  raise(sig);  // blocked while the handler runs: delivered, with its default action, on return
  errno = saved;
}

}  // namespace

void install_exit_guard() {
  struct sigaction act {};
  act.sa_handler = on_exit_signal;
  sigemptyset(&act.sa_mask);
  for (int sig : kSignals) sigaddset(&act.sa_mask, sig);  // one handler at a time
  for (int sig : kSignals) {
    struct sigaction old {};
    sigaction(sig, nullptr, &old);
    if (old.sa_handler == SIG_IGN) continue;  // a signal ignored by whoever started us stays so
    sigaction(sig, &act, nullptr);
  }
}

void guard_temp_name(const char* name) {
  temp_set.store(false);
  std::size_t n = std::strlen(name);
  if (n >= sizeof temp_name) return;
  std::memcpy(temp_name, name, n + 1);
  temp_set.store(true);
}

void unguard_temp_name() { temp_set.store(false); }

}  // namespace shell
