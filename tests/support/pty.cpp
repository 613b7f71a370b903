// Opening a pseudo-terminal pair with raw output, and reading what its master end received.
#include "tests/support/pty.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

namespace testing_support {

Pty::Pty() {
  master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
  slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  termios t;
  ::tcgetattr(slave, &t);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // bytes exactly as written
  ::tcsetattr(slave, TCSANOW, &t);
}

Pty::~Pty() {
  if (slave >= 0) ::close(slave);
  if (master >= 0) ::close(master);
}

std::string drain(int master, int wait_ms) {
  std::string got;
  char buf[4096];
  pollfd p{master, POLLIN, 0};
  while (::poll(&p, 1, wait_ms) > 0) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

}  // namespace testing_support
