// The console channels over pipes as a script sees them: the output written out before the
// input waits, and the whole lines that a signal's handler writes from the output's buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "platform/exit_guard.h"
#include "shell/text/statements.h"

namespace shell {
namespace {

// What the pipe `fd` holds now, read without waiting.
std::string drain(int fd) {
  std::string got;
  char buf[65536];
  struct pollfd p = {fd, POLLIN, 0};
  while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<std::size_t>(n));
  }
  return got;
}

struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    for (int fd : ends) ::close(fd);
  }
  int read_end() const { return ends[0]; }
  int write_end() const { return ends[1]; }
};

// An input that must wait first has the output written out; one whose bytes are already
// buffered reads on and leaves the output buffered (one write per block, not per answer).
TEST(TiedConsole, OutputGoesOutBeforeTheInputWaits) {
  Pipe in, out;
  auto input = TextFile::console(in.read_end(), TextFile::Mode::input);
  auto output = TextFile::console(out.write_end(), TextFile::Mode::output);
  input->tie(*output);
  ASSERT_EQ(::write(in.write_end(), "1\n2\n", 4), 4);

  write_line(*output, "A");
  EXPECT_EQ(read_int_line(*input), 1);
  EXPECT_EQ(drain(out.read_end()), "A\r\n");
  write_line(*output, "B");
  EXPECT_EQ(read_int_line(*input), 2);
  EXPECT_EQ(drain(out.read_end()), "");

  // Now the input is empty: the question must be seen before the answer is given.
  write_line(*output, "C");
  bool seen_first = false;
  std::thread answerer([&] {
    std::string got;
    struct pollfd p = {out.read_end(), POLLIN, 0};
    while (got != "B\r\nC\r\n" && ::poll(&p, 1, 5000) > 0) got += drain(out.read_end());
    seen_first = got == "B\r\nC\r\n";
    (void)!::write(in.write_end(), "3\n", 2);  // answered either way, so that the reader ends
  });
  EXPECT_EQ(read_int_line(*input), 3);
  answerer.join();
  EXPECT_TRUE(seen_first);
}

// An output that cannot be written (its reader gone) fails the read statement at once: the
// input, which nobody will answer, is not waited on.
TEST(TiedConsole, AFailedWriteEndsTheReadWithoutWaiting) {
  ::alarm(20);  // a read that waited would hang here
  std::signal(SIGPIPE, SIG_IGN);
  Pipe in, out;
  ::close(out.ends[0]);
  out.ends[0] = -1;
  auto input = TextFile::console(in.read_end(), TextFile::Mode::input);
  auto output = TextFile::console(out.write_end(), TextFile::Mode::output);
  input->tie(*output);
  write_line(*output, "Question");
  int code = 0;
  try {
    read_int_line(*input);
  } catch (const IoFailure& e) {
    code = e.code();
  }
  EXPECT_EQ(code, EPIPE);
  output.reset();
  take_io_error();
  ::alarm(0);
}

// The handler's write: the buffered bytes up to the last line end, once guarded; none of a
// line that a flush has begun; nothing, and no wait, on a full pipe, whose descriptor stays
// blocking.
TEST(GuardedConsole, HandlerWritesWholeLinesOnly) {
  ::alarm(20);  // a handler's write that waited on the full pipe would hang here
  {
    Pipe out;
    auto output = TextFile::console(out.write_end(), TextFile::Mode::output);
    write_line(*output, "avant");  // buffered before the guard: covered from the next line on
    output->guard_whole_lines();
    write_line(*output, "un");
    write(*output, "deux");
    write_console_lines();
    EXPECT_EQ(drain(out.read_end()), "avant\r\nun\r\n");
    flush(*output);
    drain(out.read_end());
    write(*output, "trois");
    write_console_lines();
    EXPECT_EQ(drain(out.read_end()), "") << "a line under way is no whole line";
  }
  {
    Pipe out;
    int flags = ::fcntl(out.write_end(), F_GETFL);
    ASSERT_EQ(::fcntl(out.write_end(), F_SETFL, flags | O_NONBLOCK), 0);
    std::string fill(4096, 'x');
    while (::write(out.write_end(), fill.data(), fill.size()) > 0) {
    }
    while (::write(out.write_end(), "x", 1) > 0) {
    }
    ASSERT_EQ(::fcntl(out.write_end(), F_SETFL, flags), 0);
    auto output = TextFile::console(out.write_end(), TextFile::Mode::output);
    output->guard_whole_lines();
    write_line(*output, "perdue");
    write_console_lines();
    EXPECT_EQ(::fcntl(out.write_end(), F_GETFL) & O_NONBLOCK, 0);
    std::string held = drain(out.read_end());
    EXPECT_EQ(held.find("perdue"), std::string::npos);
    take_io_error();
  }
  ::alarm(0);
}

}  // namespace
}  // namespace shell
