// Skipping many lines at once, copying lines in pieces and reading lines with a bound, checked
// against a plain model of the line rules on inputs built around the 64 KiB channel buffer.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <thread>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/posix/sys_posix.h"
#include "shell/text/io_failure.h"
#include "shell/text/line_scan.h"
#include "shell/text/statements.h"
#include "tests/support/channels.h"
#include "tests/support/fault_calls.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

using testing_support::ConsoleFrom;
using testing_support::ConsoleTo;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr std::size_t kBuffer = kBufferSize;

// The line rules, byte by byte: the input stops at the first 0x1A; a line ends at CR, with
// one LF right after it; on the console a lone LF also ends a line.
struct Model {
  std::string bytes;
  bool console;
  std::size_t pos = 0;

  Model(std::string_view input, bool on_console)
      : bytes(input.substr(0, input.find(kEndOfFile))), console(on_console) {}
  bool is_end(char c) const { return c == '\r' || (console && c == '\n'); }
  std::string line() const {
    std::size_t stop = pos;
    while (stop < bytes.size() && !is_end(bytes[stop])) ++stop;
    return bytes.substr(pos, stop - pos);
  }
  void skip(std::size_t n) {
    for (; n > 0 && pos < bytes.size(); --n) {
      while (pos < bytes.size() && !is_end(bytes[pos])) ++pos;
      if (pos == bytes.size()) break;
      if (bytes[pos++] == '\r' && pos < bytes.size() && bytes[pos] == '\n') ++pos;
    }
  }
  std::string rest() const { return bytes.substr(pos); }
};

// What is left to read, byte by byte; the end must then be sticky.
std::string rest_of(TextFile& f) {
  std::string got;
  for (char c; (c = read_char(f)) != kEndOfFile;) got.push_back(c);
  EXPECT_TRUE(f.ended());
  EXPECT_EQ(read_char(f), kEndOfFile);
  return got;
}

// Byte-exact equality, reported by sizes and first difference instead of whole megabytes.
testing::AssertionResult same(const std::string& got, const std::string& want) {
  if (got == want) return testing::AssertionSuccess();
  std::size_t i = 0;
  while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
  return testing::AssertionFailure() << "got " << got.size() << " bytes, want " << want.size()
                                     << ", first difference at " << i;
}

std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

struct Input {
  const char* what;
  std::string bytes;
  std::vector<std::size_t> counts;  // lines skipped before each check
};

std::vector<Input> inputs() {
  const std::size_t huge = std::size_t{1} << 40;
  return {
      {"short CR LF lines over three buffers", repeat("ab\r\n", 40000),
       {0, 1, 5, 16383, 16384, 16385, 39999, 40000, 40001, huge}},
      {"CR LF split by the buffer's end", std::string(kBuffer - 1, 'a') + "\r\nx\r\ny", {0, 1, 2, 3, 4}},
      {"CR as the buffer's last byte, no LF", std::string(kBuffer - 1, 'a') + "\ry\r\n\nz", {0, 1, 2, 3}},
      {"LF CR at the buffer's end", std::string(kBuffer - 2, 'a') + "\n\r\n\r\nq", {0, 1, 2, 3}},
      {"0x1A inside a skipped span", repeat("line\r\n", 11000) + "ab\x1A" "cd\r\n" + repeat("more\r\n", 10),
       {0, 10999, 11000, 11001, 11005, huge}},
      {"0x1A as the second buffer's first byte", std::string(kBuffer, 'a') + "\x1A" "b\r\n", {0, 1, 2}},
      {"0x1A as the first buffer's last byte", std::string(kBuffer - 1, 'a') + "\x1A\r\nb", {0, 1}},
      {"0x1A right after a CR", "a\r\x1A\nb\r\n", {0, 1, 2}},
      {"lone LFs", repeat("a\nb\n\r\n", 30000), {0, 1, 2, 29999, 30000, 60000, 90000}},
      {"no line end at all", std::string(200000, 'z'), {0, 1, 2}},
      {"long lines", repeat(std::string(100000, 'w') + "\r\n", 3) + "end", {0, 1, 2, 3, 4}},
      {"empty lines and lone CRs", repeat("\r", 70000) + repeat("\r\n", 70000), {0, 1, 69999, 70000, 70001, 139999, 140001}},
      {"empty input", "", {0, 1, huge}},
      {"code page 850 text", repeat("\x82t\xE9 \x85 l'\x8A" "re\r\n", 9000), {0, 4000, 8999, 9000}},
  };
}

// The input under test, read as the file f.txt (which holds `bytes`) or as a console.
class Source {
 public:
  Source(const std::string& bytes, bool console) : file_("f.txt") {
    if (console)
      console_ = std::make_unique<ConsoleFrom>(bytes);
    else
      open_to_read(file_);
  }
  TextFile& channel() { return console_ ? console_->channel() : file_; }

 private:
  TextFile file_;
  std::unique_ptr<ConsoleFrom> console_;
};

// Calls `check(input, console, n)` for every input, read as a file and as a console, and for
// each of its numbers of lines to skip first.
template <class Check>
void for_each_case(Check check) {
  TempDir dir;
  for (const Input& in : inputs()) {
    write_file("f.txt", in.bytes);
    for (bool console : {false, true})
      for (std::size_t n : in.counts) check(in, console, n);
  }
}

TEST(SkipLines, AsTheLineRulesSay) {
  for_each_case([](const Input& in, bool console, std::size_t n) {
    Model want(in.bytes, console);
    want.skip(n);
    Source source(in.bytes, console);
    TextFile& f = source.channel();
    discard_lines(f, n);
    EXPECT_TRUE(same(rest_of(f), want.rest())) << in.what << ", skip " << n << (console ? ", console" : ", file");
  });
}

// A copied line, a line read with a bound, and what follows each, on files and the console.
TEST(CopyAndBoundedRead, AsTheLineRulesSay) {
  for_each_case([](const Input& in, bool console, std::size_t n) {
    Model want(in.bytes, console);
    want.skip(n);
    std::string line = want.line();
    want.skip(1);
    std::string where = std::string(in.what) + ", line " + std::to_string(n) + (console ? ", console" : ", file");
    for (int to_console = 0; to_console < 3; ++to_console) {
      Source source(in.bytes, console);
      TextFile& f = source.channel();
      discard_lines(f, n);
      if (to_console == 0) {
        TextFile out("out.txt");
        open_to_write(out);
        copy_line_to(f, out);
        close(out);
        EXPECT_TRUE(same(read_file("out.txt"), line + "\r\n")) << where;
      } else if (to_console == 1) {
        ConsoleTo out;
        copy_line_to(f, out.channel());
        EXPECT_TRUE(same(out.text(), line + "\r\n")) << where;
      } else {
        EXPECT_TRUE(same(read_whole_line(f, 7), line.substr(0, 7))) << where;
      }
      EXPECT_TRUE(same(rest_of(f), want.rest())) << where;
    }
  });
}

TEST(BoundedRead, KeepsTheBoundAndConsumesTheLine) {
  TempDir dir;
  const std::string line(200000, 'n');
  for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{259}, kBuffer + 3, line.size(), line.size() + 1}) {
    ConsoleFrom again(line + "\nnext\n");
    EXPECT_TRUE(same(read_whole_line(again.channel(), limit), line.substr(0, limit))) << limit;
    EXPECT_EQ(read_whole_line(again.channel()), "next");
  }
}

// The bank read fails half-way through a line (the read after the line's bytes fails):
// nothing of that line stays in a result file, nor in the console's buffer.
TEST(CopyLine, FailedReadLeavesNoPartialLine) {
  TempDir dir;
  struct Case {
    const char* what;
    std::size_t length;  // bytes of the line before the input fails
    bool to_console;
    std::size_t kept;    // bytes of the line left in the output
  };
  const Case cases[] = {
      {"file, line still buffered", 1000, false, 0},
      {"file, line partly written out", 150000, false, 0},
      {"console, line still buffered", 1000, true, 0},
      {"console, shown part stays", 150000, true, 2 * kBuffer},  // whole buffers went straight out
  };
  for (const Case& c : cases) {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    ASSERT_GE(::fcntl(fds[1], F_SETPIPE_SZ, 1 << 20), static_cast<int>(c.length));
    std::string line(c.length, 'p');
    ASSERT_EQ(::write(fds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    auto bank = TextFile::console(fds[0], TextFile::Mode::input);

    ConsoleTo console;
    TextFile result("out.txt");
    open_to_write(result);
    TextFile& out = c.to_console ? console.channel() : result;
    write_line(out, "kept");
    flush(out);
    int code = 0;
    try {
      // The reads that take the line's bytes succeed, whole buffers each; the next one fails.
      int fails_at = static_cast<int>(c.length / kBuffer) + 2;
      testing_support::FaultyCalls calls(testing_support::Fault{testing_support::Call::read, fails_at, EINVAL, true});
      copy_line_to(*bank, out);
    } catch (const IoFailure& e) {
      code = e.code();
    }
    EXPECT_EQ(code, EINVAL) << c.what;
    write_line(out, "after");
    close(result);
    std::string want = "kept\r\n" + std::string(c.kept, 'p') + "after\r\n";
    EXPECT_TRUE(same(c.to_console ? console.text() : read_file("out.txt"), want)) << c.what;
    bank.reset();
    ::close(fds[0]);
    ::close(fds[1]);
  }
}

// ended() is true as soon as the next byte is the 0x1A, before any read reaches it.
TEST(EndOfFileByte, EndedBeforeItIsRead) {
  TempDir dir;
  ConsoleFrom in("5\n\x1A" "7\n");
  EXPECT_EQ(read_int_line(in.channel()), 5);
  EXPECT_TRUE(in.channel().ended());
  EXPECT_EQ(read_int_line(in.channel()), 0);
  EXPECT_EQ(read_whole_line(in.channel()), "");
}

// Each vector search this processor runs finds what the byte-by-byte one finds, at any
// alignment and length, with control bytes (which pass the block test) and high bytes around.
TEST(LineScan, MethodsAgree) {
  std::mt19937 random(1234);
  const char alphabet[] = {'a', '\r', '\n', 0x1A, 0x00, '\t', '\xFF', '\x82', 'z', 'a', 'a', 'a'};
  std::string bytes(4096, 'a');
  for (scan::Method method : {scan::Method::sse2, scan::Method::avx2}) {
    if (!scan::can_run(method)) continue;
    for (int round = 0; round < 3000; ++round) {
      std::size_t density = 1 + random() % 200;  // one byte in `density` drawn from the alphabet
      for (char& c : bytes) c = random() % density == 0 ? alphabet[random() % sizeof alphabet] : 'a' + random() % 20;
      std::size_t from = random() % 64, n = random() % (bytes.size() - from), count = 1 + random() % 40;
      scan::Stop want = scan::file_line_ends(scan::Method::plain, bytes.data() + from, n, count);
      scan::Stop got = scan::file_line_ends(method, bytes.data() + from, n, count);
      ASSERT_TRUE(got.at == want.at && got.left == want.left && got.end == want.end)
          << "method " << static_cast<int>(method) << ", round " << round << ": at " << got.at << " want " << want.at;
    }
  }
}

// Each vector method's list of line stops is the byte-by-byte one, whatever the span, the
// list's room and how densely CRs and 0x1A bytes stand (blocks passed over among them).
TEST(LineScan, StopListIsTheByteRule) {
  std::mt19937 random(4321);
  const char alphabet[] = {'\r', '\r', '\n', 0x1A, 0x00, '\x82'};
  std::string bytes(4096, 'a');
  for (int round = 0; round < 3000; ++round) {
    const std::size_t density = 1 + random() % (round % 2 ? 400 : 20);
    for (char& c : bytes) c = random() % density == 0 ? alphabet[random() % sizeof alphabet] : 'a' + random() % 20;
    const std::size_t from = random() % 64, n = random() % (bytes.size() - from), max = 1 + random() % 70;
    std::vector<std::size_t> want(max);
    want.resize(scan::plain_line_stops(bytes.data() + from, n, want.data(), max));
    for (scan::Method method : {scan::Method::sse2, scan::Method::avx2}) {
      if (!scan::can_run(method)) continue;
      std::vector<std::size_t> got(max);
      got.resize(scan::file_line_stops(method, bytes.data() + from, n, got.data(), max));
      ASSERT_EQ(got, want) << "method " << static_cast<int>(method) << ", round " << round << ", " << n
                           << " bytes, room for " << max;
    }
  }
}

// A console in non-blocking mode (inherited from whoever started the program) is waited on:
// a read that finds no data yet, or a write to a full pipe, waits instead of failing.
TEST(NonBlockingConsole, WaitedOnInsteadOfFailing) {
  TempDir dir;
  int in[2], out[2];
  ASSERT_EQ(::pipe2(in, O_NONBLOCK), 0);
  ASSERT_EQ(::pipe2(out, O_NONBLOCK), 0);
  const std::string big(1 << 20, 'x');  // far over a pipe's capacity
  std::string drained;
  std::thread other([&] {
    ::usleep(100000);  // the reader finds nothing for a while
    ASSERT_EQ(::write(in[1], "42\n", 3), 3);
    struct pollfd p = {out[0], POLLIN, 0};
    char buf[65536];
    while (drained.size() < big.size() + 2 && ::poll(&p, 1, 5000) > 0) {
      ssize_t n = ::read(out[0], buf, sizeof buf);
      if (n > 0) drained.append(buf, static_cast<std::size_t>(n));
    }
  });
  auto input = TextFile::console(in[0], TextFile::Mode::input);
  auto output = TextFile::console(out[1], TextFile::Mode::output);
  int code = 0;
  std::int32_t value = 0;
  try {
    value = read_int_line(*input);
    write_line(*output, big);
    flush(*output);
  } catch (const IoFailure& e) {
    code = e.code();
  }
  other.join();
  EXPECT_EQ(code, 0);
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(same(drained, big + "\r\n"));
  input.reset();
  output.reset();
  for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
}

// The window's wait on its display connection: what is waiting, nothing within the time, an
// interrupted wait taken up again, and a failure reported with its number.
TEST(WaitReadable, ReadyTimeInterruptAndFailure) {
  using testing_support::Call;
  using testing_support::Fault;
  struct Case {
    const char* what;
    bool written;
    Fault fault;
    int want;
    int err;
  };
  const Case cases[] = {
      {"a byte waiting", true, {}, 1, 0},
      {"nothing in the time", false, {}, 0, 0},
      {"interrupted, then a byte", true, {Call::poll, 1, EINTR}, 1, 0},
      {"a failed wait", true, {Call::poll, 1, ENOMEM}, -1, ENOMEM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    if (c.written) {
      ASSERT_EQ(::write(fds[1], "x", 1), 1);
    }
    int got = 0, err = 0;
    {
      testing_support::FaultyCalls calls(c.fault);
      errno = 0;
      got = sys::wait_readable(fds[0], 50);
      err = errno;
    }
    EXPECT_EQ(got, c.want);
    if (c.want < 0) {
      EXPECT_EQ(err, c.err);
    }
    for (int fd : fds) ::close(fd);
  }
}

}  // namespace
}  // namespace shell
