// The handshake with the preload shim: one byte from the run on the ready fifo, one byte to it
// on the go fifo.
#include "tests/support/held_program.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/run_program.h"

namespace testing_support {

// Starts a program under a preloaded shim and pauses and resumes it through two fifos. The
// constructor keeps the child's pid and the writing end of its input. await_held() records in
// held_ whether the ready byte came, and release() reads held_ to choose between the go byte and a
// kill, so await_held() comes first.
HeldProgram::HeldProgram(const std::string& program, const std::string& shim, const std::string& dir, const std::string& at,
                 const std::string& err, const std::string& out)
    : ready_(dir + "/ready.fifo"), go_(dir + "/go.fifo") {
  // A fifo already there fails this too; pid_ then stays -1 and release() returns -1.
  if (::mkfifo(ready_.c_str(), 0600) != 0 || ::mkfifo(go_.c_str(), 0600) != 0) return;
  auto started = start_on_pipe(program, [&] {
    ::setenv("LD_PRELOAD", shim.c_str(), 1);
    if (!at.empty()) ::setenv("HOLD_AT", at.c_str(), 1);
    ::setenv("HOLD_READY", ready_.c_str(), 1);
    ::setenv("HOLD_GO", go_.c_str(), 1);
    const char* asan = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    if (!err.empty()) ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 2);
    if (!out.empty()) ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644), 1);
  });
  pid_ = started.pid;
  input_ = started.input;
}

bool HeldProgram::type_and_close(const std::string& bytes) {
  bool all = ::write(input_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ::close(input_);
  // Keeps release() from closing the same number twice.
  input_ = -1;
  return all;
}

bool HeldProgram::await_held() {
  // Without O_NONBLOCK the open itself would wait for a writer, outside the time limit.
  int fd = ::open(ready_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct pollfd p = {fd, POLLIN, 0};
  char c = 0;
  // 100 polls of 100 ms make the 10 s.
  for (int i = 0; i < 100 && !held_; ++i) {
    if (::poll(&p, 1, 100) > 0 && (p.revents & POLLIN)) held_ = ::read(fd, &c, 1) == 1;
  }
  ::close(fd);
  return held_;
}

int HeldProgram::release() {
  if (pid_ <= 0) return -1;
  // This open blocks until the fifo has a reader.
  int fd = held_ ? ::open(go_.c_str(), O_WRONLY | O_CLOEXEC) : -1;
  if (fd < 0 || ::write(fd, "g", 1) != 1) ::kill(pid_, SIGKILL);
  if (fd >= 0) ::close(fd);
  if (input_ >= 0) ::close(input_);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // A second release() returns -1 instead of signalling a reaped pid.
  pid_ = -1;
  return status;
}

}  // namespace testing_support
