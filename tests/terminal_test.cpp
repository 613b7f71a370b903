// Console output on a terminal: shown at once after each statement, converted to UTF-8
// when the locale's codeset is UTF-8; redirected output keeps the code page 850 bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "shell/text/statements.h"
#include "tests/channels.h"
#include "tests/scoped_env.h"
#include "tests/temp_dir.h"

namespace shell {
namespace {

// What the terminal's other side has received so far (waiting briefly for it).
std::string drain(int master) {
  std::string got;
  char buf[256];
  pollfd p{master, POLLIN, 0};
  while (::poll(&p, 1, 200) > 0) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(ConsoleOutput, TerminalGetsUtf8AtOnce) {
  int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(slave, 0);
  termios t;
  ::tcgetattr(slave, &t);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // bytes exactly as written
  ::tcsetattr(slave, TCSANOW, &t);

  {
    testing_support::ScopedEnv locale("LC_ALL", "C.UTF-8");
    auto utf8 = TextFile::console(slave, TextFile::Mode::output);
    write(*utf8, "R\x82ponse ", std::int32_t{3});  // no line end, no explicit flush
    EXPECT_EQ(drain(master), "R\xC3\xA9ponse 3");
    writeln(*utf8, "\x8A\x85");
    EXPECT_EQ(drain(master), "\xC3\xA8\xC3\xA0\r\n");
  }
  {
    testing_support::ScopedEnv locale("LC_ALL", "C");
    auto plain = TextFile::console(slave, TextFile::Mode::output);
    write(*plain, "\x82");
    EXPECT_EQ(drain(master), "\x82");  // a terminal of another codeset gets the bytes
  }
  ::close(slave);
  ::close(master);
}

TEST(ConsoleOutput, RedirectedOutputIsBufferedAndUnchanged) {
  testing_support::TempDir dir;
  testing_support::ConsoleTo out;
  write(out.channel(), "R\x82ponse");
  EXPECT_EQ(testing_support::read_file("console-output"), "");  // not yet written out
  EXPECT_EQ(out.text(), "R\x82ponse");
}

}  // namespace
}  // namespace shell
