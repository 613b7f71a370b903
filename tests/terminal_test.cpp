// Console output on a terminal: shown at once after each statement, converted to the locale's
// charset (UTF-8 or ASCII); redirected output keeps the code page 850 bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "shell/text/console.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/channels.h"
#include "tests/support/fault_calls.h"
#include "tests/support/pty.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/text_file_access.h"

namespace shell {
namespace {

using testing_support::drain;
using testing_support::Pty;

TEST(ConsoleOutput, TerminalGetsUtf8AtOnce) {
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  int master = pty.master, slave = pty.slave;
  {
    testing_support::ScopedEnv locale("LC_ALL", "C.UTF-8");
    auto utf8 = TextFile::console(slave, TextFile::Mode::output);
    write(*utf8, "R\x82ponse ", std::int32_t{3});  // no line end, no explicit flush
    EXPECT_EQ(drain(master), "R\xC3\xA9ponse 3");
    write_line(*utf8, "\x8A\x85");
    EXPECT_EQ(drain(master), "\xC3\xA8\xC3\xA0\r\n");
  }
  {
    testing_support::ScopedEnv locale("LC_ALL", "C");
    auto plain = TextFile::console(slave, TextFile::Mode::output);
    write(*plain, "\x82");
    EXPECT_EQ(drain(master), "e");  // an ASCII terminal gets the letter without its accent
  }
}

// The charset a terminal is shown in, from the locale variables: the installed locale's
// codeset, else the codeset in the first variable set of LC_ALL, LC_CTYPE and LANG (names
// starting "xx_YY" are installed nowhere).
TEST(ConsoleOutput, TerminalCharsetFromTheLocaleVariables) {
  using Var = std::optional<std::string>;
  struct Case {
    Var lc_all, lc_ctype, lang;
    const char* shown;  // of "R\x82ponse \xAE\x85 \x87a\xAF"
  };
  const char* utf8 = "R\xC3\xA9ponse \xC2\xAB\xC3\xA0 \xC3\xA7" "a\xC2\xBB";
  const char* ascii = "Reponse \"a ca\"";
  const Case cases[] = {
      {"C.UTF-8", {}, {}, utf8},
      {{}, {}, "C.UTF-8", utf8},
      {{}, {}, "xx_YY.UTF-8", utf8},      // sent over SSH, not installed here
      {{}, {}, "xx_YY.utf8", utf8},
      {{}, {}, "xx_YY.UTF8@euro", utf8},
      {"", "xx_YY.Utf-8", "C", utf8},     // an empty variable is skipped
      {"xx_YY.UTF-8", "C", "C", utf8},    // LC_ALL comes first
      {{}, "xx_YY", "xx_YY.UTF-8", ascii}, // LC_CTYPE before LANG, and it names no codeset
      {"C", {}, "xx_YY.UTF-8", ascii},
      {"POSIX", {}, {}, ascii},
      {{}, {}, {}, ascii},                // no locale at all
      {{}, {}, "xx_YY.ISO-8859-1", ascii},
      {{}, {}, "xx_YY.IBM850", "R\x82ponse \xAE\x85 \x87" "a\xAF"},  // the bytes as they are
  };
  Pty pty;
  ASSERT_GE(pty.slave, 0);
  for (const Case& c : cases) {
    testing_support::ScopedEnv all("LC_ALL", c.lc_all), ctype("LC_CTYPE", c.lc_ctype), lang("LANG", c.lang);
    auto out = TextFile::console(pty.slave, TextFile::Mode::output);
    write(*out, "R\x82ponse \xAE\x85 \x87" "a\xAF");
    EXPECT_EQ(drain(pty.master), c.shown) << c.lc_all.value_or("-") << " " << c.lc_ctype.value_or("-") << " "
                                          << c.lang.value_or("-");
  }
}

// What was typed before a dialog starts from a click is dropped: both the lines still in the
// terminal and those the channel has read but not consumed. A failing flush of the terminal
// is no failure; a pipe or a file keeps its input; an ended input stays ended.
TEST(ConsoleInput, TypedAheadIsDropped) {
  struct Case {
    const char* what;
    int flush_error;     // errno of a failing tcflush; 0: it works
    const char* wanted;  // the line read after the drop and "5" typed
  };
  const Case cases[] = {
      {"terminal", 0, "5"},
      {"terminal that cannot be flushed", EIO, "3"},  // only the channel's own bytes go
  };
  for (const Case& c : cases) {
    int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    termios t;
    ::tcgetattr(slave, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);  // one read takes all that was typed
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(slave, TCSANOW, &t);
    {
      auto in = TextFile::console(slave, TextFile::Mode::input);
      ASSERT_EQ(::write(master, "1\n9\n", 4), 4);
      EXPECT_EQ(TextFileTestAccess::read_line(*in), "1") << c.what;  // "9" waits in the channel's buffer
      ASSERT_EQ(::write(master, "3\n2\n", 4), 4);  // typed while no dialog reads
      {
        testing_support::FaultyCalls calls(
            {testing_support::Call::tcflush, c.flush_error ? 1 : 0, c.flush_error});
        drop_typed_ahead(slave, *in);
        EXPECT_EQ(calls.count(testing_support::Call::tcflush), 1) << c.what;
      }
      EXPECT_EQ(take_io_error(), 0) << c.what;
      ASSERT_EQ(::write(master, "5\n", 2), 2);
      EXPECT_EQ(TextFileTestAccess::read_line(*in), c.wanted) << c.what;
    }
    ::close(slave);
    ::close(master);
  }

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  {
    ASSERT_EQ(::write(fds[1], "1\n9\n", 4), 4);
    auto piped = TextFile::console(fds[0], TextFile::Mode::input);
    EXPECT_EQ(TextFileTestAccess::read_line(*piped), "1");
    drop_typed_ahead(fds[0], *piped);
    TextFileTestAccess::skip_line(*piped);
    EXPECT_EQ(TextFileTestAccess::read_line(*piped), "9");
  }
  ::close(fds[0]);
  ::close(fds[1]);

  testing_support::TempDir dir;
  testing_support::ConsoleFrom ended("7\n\x1A" "8\n");
  EXPECT_EQ(TextFileTestAccess::read_line(ended.channel()), "7");
  ended.channel().drop_typed_ahead();
  EXPECT_TRUE(ended.channel().ended());
  EXPECT_EQ(TextFileTestAccess::read_line(ended.channel()), "");
}

TEST(ConsoleOutput, RedirectedOutputIsBufferedAndUnchanged) {
  testing_support::TempDir dir;
  testing_support::ScopedEnv locale("LC_ALL", "C");  // an ASCII locale, which a terminal would be shown in
  testing_support::ConsoleTo out;
  write(out.channel(), "R\x82ponse");
  EXPECT_EQ(testing_support::read_file("console-output"), "");  // not yet written out
  EXPECT_EQ(out.text(), "R\x82ponse");
}

}  // namespace
}  // namespace shell
