// Feeds arbitrary bytes to the integer, line and character readers, the many-line skip, the
// line copy and the bounded line read, over both a file channel and a console channel, and
// checks what they return against the input and against the one-line operations; then to the
// question bank check, whose lines must sit on the input's bytes.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "bank_check/bank_check.h"
#include "bank_check/line_summary.h"
#include "shell/text/io_failure.h"
#include "shell/text/numbers.h"
#include "shell/text/statements.h"
#include "shell/text/text_file.h"
#include "tests/support/text_file_access.h"

namespace {

// The readers one by one, without the statement check, whose results are compared here.
using Access = shell::TextFileTestAccess;

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "text reader fuzz: %s\n", what);
    std::abort();
  }
}

// A descriptor reading exactly `data`, rewound.
int memory_file(const uint8_t* data, size_t size) {
  int fd = ::memfd_create("fuzz-input", MFD_CLOEXEC);
  require(fd >= 0, "memfd_create");
  for (size_t done = 0; done < size;) {
    ssize_t w = ::write(fd, data + done, size - done);
    require(w > 0, "write");
    done += static_cast<size_t>(w);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

std::unique_ptr<shell::TextFile> open_channel(int fd, bool console) {
  if (console) {
    ::lseek(fd, 0, SEEK_SET);
    return shell::TextFile::console(fd, shell::TextFile::Mode::input);
  }
  auto f = std::make_unique<shell::TextFile>("/proc/self/fd/" + std::to_string(fd));
  shell::open_to_read(*f);  // a failure raises: the fuzz run stops on it
  return f;
}

void check_chars(int fd, std::string_view input, bool console) {
  auto f = open_channel(fd, console);
  std::string_view before_end = input.substr(0, input.find(shell::kEndOfFile));
  std::string got;
  for (size_t i = 0; i <= input.size() + 1; ++i) {
    char c = Access::read_char(*f);
    if (c == shell::kEndOfFile && got.size() == before_end.size()) break;
    got.push_back(c);
  }
  require(got == before_end, "characters differ from the input");
  require(Access::read_char(*f) == shell::kEndOfFile && f->ended(), "end is not sticky");
}

void check_lines(int fd, std::string_view input, bool console) {
  auto f = open_channel(fd, console);
  size_t total = 0, rounds = 0;
  while (!f->ended()) {
    total += Access::read_line(*f).size();
    Access::skip_line(*f);
    require(++rounds <= input.size() + 2, "line reading does not end");
  }
  require(total <= input.size(), "lines longer than the input");
  require(shell::take_io_error() == 0, "line reading failed");
}

void check_ints(int fd, std::string_view input, bool console) {
  auto f = open_channel(fd, console);
  size_t rounds = 0;
  while (!f->ended()) {
    Access::read_int(*f);
    shell::take_io_error();
    require(++rounds <= input.size() + 2, "integer reading does not end");
  }
}

// What is left after the end has been reached byte by byte.
std::string rest_of(shell::TextFile& f) {
  std::string got;
  for (char c; (c = Access::read_char(f)) != shell::kEndOfFile;) got.push_back(c);
  return got;
}

// Skipping n lines at once leaves the same bytes as n single skips; n comes from the input.
void check_skips(int fd, std::string_view input, bool console) {
  std::size_t n = input.empty() ? 1 : static_cast<unsigned char>(input[0]) % 64;
  auto once = open_channel(fd, console);
  Access::skip_lines(*once, n);
  std::string after_once = rest_of(*once);
  auto each = open_channel(fd, console);
  for (std::size_t i = 0; i < n; ++i) Access::skip_line(*each);
  require(after_once == rest_of(*each), "skipping lines at once differs from one by one");
  require(shell::take_io_error() == 0, "line skip failed");
}

// Lines copied to an output channel are the lines read, with CR LF; a bounded read keeps the
// start of the same line. The channels run one after the other: console ones share the offset.
void check_copies(int fd, std::string_view input, bool console) {
  std::vector<std::string> lines;
  std::string want, line;
  {
    auto read = open_channel(fd, console);
    while (!read->ended()) {
      require(lines.size() <= input.size() + 2, "line reading does not end");
      Access::read_line(*read, line);
      Access::skip_line(*read);
      lines.push_back(line);
      want += line + "\r\n";
    }
  }
  std::size_t limit = input.size() < 2 ? 0 : static_cast<unsigned char>(input[1]) % 8;
  {
    auto bounded = open_channel(fd, console);
    for (const std::string& whole : lines) {
      Access::read_line(*bounded, line, limit);
      Access::skip_line(*bounded);
      require(line == whole.substr(0, limit), "bounded read differs from the line's start");
    }
    require(bounded->ended(), "bounded reads end elsewhere");
  }
  int out_fd = ::memfd_create("fuzz-output", MFD_CLOEXEC);
  require(out_fd >= 0, "memfd_create");
  {
    auto out = shell::TextFile::console(out_fd, shell::TextFile::Mode::output);
    auto copied = open_channel(fd, console);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      require(Access::copy_line(*copied, *out), "line copy failed");
      Access::end_line(*out);
      Access::skip_line(*copied);
    }
    require(copied->ended(), "copies end elsewhere");
  }
  require(shell::take_io_error() == 0, "line copy failed");
  std::string got(want.size() + 1, '\0');
  ssize_t n = ::pread(out_fd, got.data(), got.size(), 0);
  require(n >= 0 && std::string_view(got.data(), static_cast<std::size_t>(n)) == want, "copied lines differ");
  ::close(out_fd);
}

// A plain decimal of at most 32 bytes within 32 bits reads back as its value.
void check_decimal(int fd, std::string_view input) {
  if (input.empty() || input.size() > shell::kMaxIntToken) return;
  size_t digits = input[0] == '+' || input[0] == '-' ? 1 : 0;
  if (digits == input.size()) return;
  for (size_t i = digits; i < input.size(); ++i)
    if (input[i] < '0' || input[i] > '9') return;
  std::string_view number = input[0] == '+' ? input.substr(1) : input;
  int32_t want = 0;
  auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), want);
  if (ec != std::errc() || end != number.data() + number.size()) return;
  auto f = open_channel(fd, false);
  require(Access::read_int(*f) == want && shell::take_io_error() == 0, "decimal read back wrong");
  require(shell::parse_int_token(input) == want, "decimal token converted wrong");
}

// A line summed up from one piece, in 64-byte blocks and quiet runs, equals the same line
// summed up from one-byte pieces; and so does it by the byte rule alone.
void check_line_summary(std::string_view text, bank_check::SummarySteps steps) {
  bank_check::BankText whole_bank, bytes_bank;
  bank_check::LineSummary whole(whole_bank, true, steps), bytes(bytes_bank);
  whole.start(1, true);
  bytes.start(1, true);
  whole.add(text);
  for (char c : text) bytes.add(std::string_view(&c, 1));
  bank_check::RunLine a = whole.finish(), b = bytes.finish();
  const bank_check::LineShape &x = a.shape, &y = b.shape;
  require(a.size == b.size && a.columns == b.columns && a.text == b.text && a.has_control == b.has_control &&
              a.control == b.control && a.control_line == b.control_line,
          "line summaries differ");
  require(x.marker == y.marker && x.numbered == y.numbered && x.sentence == y.sentence &&
              x.long_line == y.long_line && x.question == y.question && x.empty == y.empty &&
              x.indented == y.indented,
          "line shapes differ");
  require(whole_bank.lone_lf == bytes_bank.lone_lf && whole_bank.lone_lf_line == bytes_bank.lone_lf_line &&
              whole_bank.utf8 == bytes_bank.utf8 && whole_bank.utf8_line == bytes_bank.utf8_line &&
              whole_bank.utf8_first == bytes_bank.utf8_first,
          "bank counts differ");
}

void check_line_summary(std::string_view text) {
  check_line_summary(text, bank_check::SummarySteps::widest);
  check_line_summary(text, bank_check::SummarySteps::bytes);
}

// The bank check reads the input as a run would: its line summaries match the lines a run
// reads, a code line keeps its first bytes, and every finding names a line an editor shows.
void check_bank(int fd, std::string_view input) {
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  bank_check::BankText bank = bank_check::read_bank_text(name);
  const std::string_view readable = input.substr(0, input.find('\x1A'));
  require(bank.bytes == readable.size(), "bank bytes differ from the input");
  require(bank.eof_byte == (readable.size() < input.size()), "0x1A end missed");
  // The run's lines: each ends at a CR, with the LF that may follow it; each summed up as by
  // the byte rule, however the reader took it.
  std::size_t at = 0, n = 0;
  int editor = 1;
  bank_check::BankText byte_bank;
  bank_check::LineSummary by_bytes(byte_bank, true, bank_check::SummarySteps::bytes);
  while (at < readable.size()) {
    std::size_t cr = std::min(readable.find('\r', at), readable.size());
    std::string_view text = readable.substr(at, cr - at);
    check_line_summary(text);
    if (n < bank.lines.size()) {
      const bank_check::RunLine& line = bank.lines[n];
      require(line.size == text.size() && line.editor_line == editor, "bank line summed up wrong");
      const bool code = n < 400 && n % 5 == 0;
      const std::size_t whole = std::min(text.size(), bank_check::kCodeTextKept);
      require(code ? line.text.substr(0, whole) == text.substr(0, whole) : line.text.empty(), "code text kept wrong");
      require(code ? line.text.size() <= bank_check::kCodeTextKept + bank_check::kMarkerBytesKept : true,
              "code text kept too long");
      by_bytes.start(editor, code);
      by_bytes.add(text);
      const bank_check::RunLine& b = by_bytes.finish();
      require(bank_check::shape_bits(line.shape) == bank_check::shape_bits(b.shape) && line.columns == b.columns &&
                  line.has_control == b.has_control && line.control == b.control &&
                  line.control_line == b.control_line && line.text == b.text,
              "bank line differs from its byte rule");
    }
    editor += static_cast<int>(std::count(text.begin(), text.end(), '\n')) + (cr < readable.size());
    at = readable.substr(cr, 2) == "\r\n" ? cr + 2 : cr + 1;
    ++n;
  }
  require(bank.line_count == n && bank.end_line == editor, "bank lines counted wrong");
  std::size_t editor_lines = 1;
  for (std::size_t i = 0; i < input.size(); ++i)
    if (input[i] == '\n' || (input[i] == '\r' && (i + 1 == input.size() || input[i + 1] != '\n'))) ++editor_lines;
  std::vector<bank_check::Finding> found = bank_check::check_bank_text(bank, name);
  for (const bank_check::Finding& f : found)
    require(f.line >= 1 && static_cast<std::size_t>(f.line) <= editor_lines, "finding outside the file's lines");
  std::string report = bank_check::check_report(name, found);
  require(report.find(" : ", report.rfind('\n') + 1) != std::string::npos, "report without its summary");
  require(shell::take_io_error() == 0, "bank check left an error");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  int fd = memory_file(data, size);
  for (bool console : {false, true}) {
    check_chars(fd, input, console);
    check_lines(fd, input, console);
    check_ints(fd, input, console);
    check_skips(fd, input, console);
    check_copies(fd, input, console);
  }
  check_decimal(fd, input);
  check_bank(fd, input);
  shell::parse_int_token(input);
  ::close(fd);
  return 0;
}
