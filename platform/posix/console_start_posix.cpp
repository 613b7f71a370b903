// The process start-up on POSIX systems: closed standard streams filled, the exit guard
// installed, SIGPIPE and SIGXFSZ turned into write failures.
#include "platform/console_start.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "platform/exit_guard.h"
#include "platform/posix/sys_posix.h"

namespace shell {
namespace {

// Fills the closed descriptor `fd`, the lowest free one, with a descriptor that needs no
// file: /dev/null, else an empty memory file, else a pipe end (an input with no writer, an
// output with no reader, whose writes fail and are reported). False when none can be had.
bool fill(int fd) {
  if (sys::open_path("/dev/null", O_RDWR) >= 0 || sys::memory_file("console") >= 0) return sys::is_open(fd);
  int ends[2];
  if (sys::make_pipe(ends) != 0) return false;  // ends[0] is fd, the lowest free number
  if (fd == STDIN_FILENO) {
    sys::close(ends[1]);
    return true;
  }
  sys::close(ends[0]);
  int got = sys::duplicate(ends[1], fd);
  sys::close(ends[1]);
  return got == fd;
}

}  // namespace

void bring_console_forward() {}

void start_console() {
  // A closed standard stream gets a descriptor that needs no file, so that no named file
  // opened later takes its number (console text written into the result file). The lowest
  // free descriptor is the one being filled, since those below it are open by then. When
  // none can be had, the program stops here with a message rather than run so.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (sys::is_open(fd) || fill(fd)) continue;
    static const char kText[] = "Flux standard ferm\x82 et impossible \x85 remplacer.\n";
    if (sys::is_open(STDERR_FILENO)) sys::write_all(STDERR_FILENO, kText, sizeof kText - 1);
    std::_Exit(1);
  }
  install_exit_guard();
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);  // a file at the size limit fails its write with EFBIG
}

}  // namespace shell
