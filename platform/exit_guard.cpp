// The exit guard's marks, the same on every system: the guarded file and the end of its last
// whole line, kept in lock-free atomics that a signal or console handler may read at any time.
#include "platform/exit_guard.h"

#include <atomic>

namespace shell {
namespace {

// The mark is set before the handle is published and the handle withdrawn before it is
// closed, so a handler never cuts another file.
std::atomic<sys::Handle> guarded_fd{sys::kNoHandle};
std::atomic<sys::Offset> guarded_mark{0};
static_assert(std::atomic<sys::Handle>::is_always_lock_free && std::atomic<sys::Offset>::is_always_lock_free);

// The console's buffer is published before its handle and withdrawn with it; its mark only
// ever covers bytes already in the buffer.
std::atomic<sys::Handle> console_fd{sys::kNoHandle};
std::atomic<const char*> console_buffer{nullptr};
std::atomic<std::size_t> console_whole{0};
static_assert(std::atomic<const char*>::is_always_lock_free && std::atomic<std::size_t>::is_always_lock_free);

}  // namespace

void guard_output(sys::Handle fd, sys::Offset whole_lines) {
  guarded_fd.store(sys::kNoHandle);
  guarded_mark.store(whole_lines);
  guarded_fd.store(fd);
}

void guard_mark(sys::Handle fd, sys::Offset whole_lines) {
  if (guarded_fd.load() == fd) guarded_mark.store(whole_lines);
}

void unguard_output(sys::Handle fd) {
  sys::Handle expected = fd;
  guarded_fd.compare_exchange_strong(expected, sys::kNoHandle);
}

bool guarded_output(sys::Handle& fd, sys::Offset& whole_lines) {
  fd = guarded_fd.load();
  whole_lines = guarded_mark.load();
  return fd != sys::kNoHandle;
}

void guard_console(sys::Handle fd, const char* buffer) {
  console_fd.store(sys::kNoHandle);
  console_whole.store(0);
  console_buffer.store(buffer);
  console_fd.store(fd);
}

void console_mark(const char* buffer, std::size_t whole_lines) {
  if (console_buffer.load() == buffer) console_whole.store(whole_lines);
}

void unguard_console(const char* buffer) {
  if (console_buffer.load() != buffer) return;
  console_fd.store(sys::kNoHandle);
  console_whole.store(0);
}

std::optional<GuardedConsole> guarded_console() {
  GuardedConsole c{console_fd.load(), console_buffer.load(), console_whole.load()};
  if (c.fd == sys::kNoHandle || !c.buffer || c.whole_lines == 0) return std::nullopt;
  return c;
}

}  // namespace shell
