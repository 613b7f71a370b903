// The exit guard on POSIX systems: a signal handler (SIGINT, SIGTERM, SIGHUP, SIGQUIT) that
// does only async-signal-safe work: reads the lock-free marks, writes the console's whole
// lines without waiting, truncates, unlinks, restores the default action and raises again.
#include "platform/exit_guard.h"
#include "platform/posix/exit_guard_posix.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits.h>

#include "platform/line_rules.h"

#include "platform/posix/sys_posix.h"

namespace shell {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The temporary name, written while `temp_set` is false and read only while it is true.
char temp_name[PATH_MAX];
std::atomic<bool> temp_set{false};

// The size of the next piece of `n` bytes at `p` to write: all of them when they fit in
// PIPE_BUF, which a pipe takes whole or refuses whole; else the whole lines among the first
// PIPE_BUF, or PIPE_BUF bytes of a line longer than that.
std::size_t next_piece(const char* p, std::size_t n) {
  if (n <= PIPE_BUF) return n;
  for (std::size_t i = PIPE_BUF; i >= 2; --i)
    if (is_line_end(p + i - 2)) return i;
  return PIPE_BUF;
}

void on_exit_signal(int sig) {
  int saved = errno;
  write_console_lines();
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

// The descriptor is made non-blocking for these writes and given its flags back after them:
// a full pipe refuses a piece at once (EAGAIN), and the rest is dropped.
void write_console_lines() {
  std::optional<GuardedConsole> c = guarded_console();
  if (!c) return;
  const int fd = static_cast<int>(c->fd);
  const char* buffer = c->buffer;
  const std::size_t n = c->whole_lines;
  int flags = sys::calls().fcntl(fd, F_GETFL, 0);
  if (flags == -1) return;
  bool blocking = (flags & O_NONBLOCK) == 0;
  if (blocking && sys::calls().fcntl(fd, F_SETFL, flags | O_NONBLOCK) == -1) return;
  std::size_t done = 0;
  while (done < n) {
    ssize_t w = sys::calls().write(fd, buffer + done, next_piece(buffer + done, n - done));
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  if (blocking) sys::calls().fcntl(fd, F_SETFL, flags);
}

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
