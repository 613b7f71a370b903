// The held run: the shim's environment set in the child, the answers written, and the first
// byte on the ready fifo awaited with a time limit, so that a run that never gets there fails.
#include "tests/support/held_run.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/run_program.h"

namespace testing_support {
namespace {

std::string ready_fifo(const std::string& folder) { return folder + "/ready.fifo"; }
std::string go_fifo(const std::string& folder) { return folder + "/go.fifo"; }

// Waits up to 10 s for one byte on the fifo `name`; false when none came.
bool await_byte(const std::string& name) {
  int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct pollfd p = {fd, POLLIN, 0};
  char c = 0;
  bool got = false;
  for (int i = 0; i < 100 && !got; ++i) {
    if (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) got = ::read(fd, &c, 1) == 1;
  }
  ::close(fd);
  return got;
}

}  // namespace

HeldRun start_held(const std::string& program, const std::string& fifo_folder, const std::string& at,
                   const std::string& when, const std::string& input, const std::vector<std::string>& args) {
  const std::string ready = ready_fifo(fifo_folder), go = go_fifo(fifo_folder);
  ::unlink(ready.c_str());
  ::unlink(go.c_str());
  if (::mkfifo(ready.c_str(), 0600) != 0 || ::mkfifo(go.c_str(), 0600) != 0) return {};
  auto [pid, in] = start_on_pipe(
      program,
      [&] {
        ::setenv("LD_PRELOAD", HOLD_COPY_SHIM, 1);
        ::setenv("HOLD_READY", ready.c_str(), 1);
        ::setenv("HOLD_GO", go.c_str(), 1);
        ::setenv("HOLD_AT", at.c_str(), 1);
        ::setenv("HOLD_WHEN", when.c_str(), 1);
        const char* asan = std::getenv("ASAN_OPTIONS");
        ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
      },
      args);
  if (pid <= 0) return {};
  bool written = ::write(in, input.data(), input.size()) == static_cast<ssize_t>(input.size());
  ::close(in);
  return {pid, written && await_byte(ready)};
}

void let_go(const std::string& fifo_folder) {
  int fd = ::open(go_fifo(fifo_folder).c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  if (::write(fd, "g", 1) != 1) {
    // The run then waits until it is killed: the test sees it never end.
  }
  ::close(fd);
}

}  // namespace testing_support
