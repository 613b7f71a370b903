// Runs both dialogs over fuzzed console input and fuzzed bank and result-file bytes, in a
// temporary folder, and checks what they leave: a failure with a defined code, or a whole
// result file; the last complete result copied; the advisor ending on any file, and the
// table's figures of the result-file bytes the same as the advisor's own reads of that file.
//
// Input: questionnaire input, advisor input, bank bytes and result-file bytes, separated by
// "\n~~\n" (missing parts are empty; no result part means no result file). The advisor
// reads "resultat-precedent" when its input starts with '!', else "resultat".
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

#include "advisor/dialog.h"
#include "advisor/reference_reads.h"
#include "advisor/result_figures.h"
#include "questionnaire/dialog.h"
#include "questionnaire/previous_result.h"
#include "questionnaire/scores.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "shell/text/text_file.h"

namespace {

constexpr std::string_view kSeparator = "\n~~\n";
constexpr const char* kBank = "test-psy.txt";
constexpr const char* kResult = "resultat.txt";

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "dialog fuzz: %s\n", what);
    std::abort();
  }
}

// The questionnaire input, the advisor input, the bank and the result file (when present).
struct Parts {
  std::string_view part[4];
  bool has_result = false;
};

Parts split(std::string_view data) {
  Parts p;
  for (int i = 0; i < 3; ++i) {
    std::size_t at = data.find(kSeparator);
    if (at == std::string_view::npos) {
      p.part[i] = data;
      return p;
    }
    p.part[i] = data.substr(0, at);
    data.remove_prefix(at + kSeparator.size());
  }
  p.part[3] = data;
  p.has_result = true;
  return p;
}

// A scratch folder of our own, the current directory while an input runs; the fuzzer's own
// folder is the current directory again between inputs (its corpus paths may be relative).
class InScratchFolder {
 public:
  InScratchFolder() {
    static int scratch = -1;
    if (scratch < 0) {
      static char tmpl[] = "/tmp/dialog-fuzz-XXXXXX";
      require(::mkdtemp(tmpl) != nullptr, "mkdtemp");
      scratch = ::open(tmpl, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      require(scratch >= 0, "open scratch folder");
      std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(tmpl, ec);
      });
    }
    home_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    require(home_ >= 0 && ::fchdir(scratch) == 0, "enter scratch folder");
  }
  ~InScratchFolder() {
    require(::fchdir(home_) == 0, "leave scratch folder");
    ::close(home_);
  }

 private:
  int home_;
};

void put_file(const char* name, std::string_view bytes) {
  int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  require(fd >= 0, "open for writing");
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    require(w > 0, "write");
    done += static_cast<std::size_t>(w);
  }
  ::close(fd);
}

// The bytes of a file, or nothing when it does not exist.
std::optional<std::string> get_file(const char* name) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  return bytes;
}

// A console channel over `fd`; the descriptor is closed with the holder.
struct Console {
  Console(int fd, shell::TextFile::Mode mode) : fd(fd), channel(shell::TextFile::console(fd, mode)) {}
  ~Console() {
    channel.reset();
    ::close(fd);
  }
  int fd;
  std::unique_ptr<shell::TextFile> channel;
};

// A descriptor reading `bytes` from their start.
int holding(std::string_view bytes) {
  int fd = ::memfd_create("fuzz-console", MFD_CLOEXEC);
  require(fd >= 0, "memfd_create");
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    require(w > 0, "write");
    done += static_cast<std::size_t>(w);
  }
  ::lseek(fd, 0, SEEK_SET);
  return fd;
}

// Console input over `bytes`, and console output thrown away.
Console console_in(std::string_view bytes) { return {holding(bytes), shell::TextFile::Mode::input}; }
Console console_out() { return {::open("/dev/null", O_WRONLY | O_CLOEXEC), shell::TextFile::Mode::output}; }

std::size_t count_crlf(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = s.find("\r\n", at)) != std::string_view::npos; at += 2) ++n;
  return n;
}

bool whole_lines(std::string_view s) { return s.empty() || s.ends_with("\r\n"); }

// Said independently of the copy's code: 164 lines that each end CR LF (a line ends at its
// CR, as the readers see it), the last four starting with the score labels.
bool complete_result(std::string_view s) {
  std::size_t line = 0, start = 0;
  while (start < s.size()) {
    std::size_t cr = s.find('\r', start);
    if (cr == std::string_view::npos || cr + 1 >= s.size() || s[cr + 1] != '\n') return false;
    if (line >= 160 && !s.substr(start, cr - start).starts_with(formats::kScoreLabels[line - 160])) return false;
    ++line;
    start = cr + 2;
  }
  return line == 164;
}

void run_questionnaire_once(const Parts& p) {
  put_file(kBank, p.part[2]);
  ::unlink(formats::kPreviousResultName);
  ::unlink(kResult);
  std::error_code ec;
  std::filesystem::remove_all(formats::kResultsFolder, ec);
  if (p.has_result) put_file(kResult, p.part[3]);
  // The readers end a file at its first 0x1A: that is the result as the copy reads it.
  std::string_view before = p.part[3].substr(0, p.part[3].find(shell::kEndOfFile));

  Console in = console_in(p.part[0]);
  Console out = console_out();
  int failure = 0, missing = 0;
  try {
    // The bank check at the start runs too, the answers out of range are told at the end,
    // and a stop half-way is told: at most one warning of each, one line each.
    int bank_warnings = 0, range_warnings = 0, stop_warnings = 0;
    missing = questionnaire::run_questionnaire(*in.channel, *out.channel, [] { return 0.0; },
                                               [&](const std::string& text) {
                                                 int& seen = text.starts_with("Attention : ") ? range_warnings
                                                             : text.starts_with("Questionnaire arr") ? stop_warnings
                                                                                                    : bank_warnings;
                                                 require(++seen == 1 && text.find('\n') == std::string::npos,
                                                         "more than one warning line of a kind");
                                               });
  } catch (const shell::IoFailure& e) {
    failure = e.code();
  }
  require(shell::take_io_error() == 0, "questionnaire left a pending error");
  // The files are regular and ours: the only failure a user can cause here is a bad number.
  require(failure == 0 || failure == shell::kBadNumber, "questionnaire failed with an unexpected code");
  std::string result = get_file(kResult).value_or("<missing>");
  if (failure == 0) {
    require(result.ends_with("\r\n") && count_crlf(result) == 164, "result is not 164 lines");
    require(missing >= 0 && missing <= 160, "missing answers out of range");
  } else {
    require(whole_lines(result), "failed questionnaire left a partial line");
  }
  // A kept result is the run's own, as it ends (marked incomplete when the run ended before
  // its last answer), or what an earlier run left in the result file unkept: marked incomplete
  // unless it is a complete result; nothing else is in its folder.
  int own = 0, left = 0;
  if (std::filesystem::is_directory(formats::kResultsFolder, ec))
    for (const auto& e : std::filesystem::directory_iterator(formats::kResultsFolder, ec)) {
      const std::string name = e.path().filename().string();
      const bool incomplete = name.ends_with("-incomplet.txt");
      const std::string kept = get_file(e.path().c_str()).value_or("<missing>");
      if (kept == result && own == 0) {
        ++own;
        require(incomplete == (failure != 0 || missing > 0), "the run's kept result is marked wrongly");
      } else {
        require(++left == 1 && p.has_result && kept == p.part[3] && (incomplete || complete_result(before)),
                "a kept result that is neither the run's nor what an earlier run left");
      }
    }
  auto copy = get_file(formats::kPreviousResultName);
  if (p.has_result && complete_result(before))
    require(copy && *copy == before, "complete result not kept");
  else
    require(!copy, "a result that was not complete was kept");
}

void run_advisor_once(const Parts& p) {
  std::string_view rest = p.part[1];
  bool previous = !rest.empty() && rest[0] == '!';
  if (previous) rest.remove_prefix(1);
  std::string input = previous ? "resultat-precedent\n" : "resultat\n";
  input += rest;
  Console in = console_in(input);
  Console out = console_out();
  try {
    advisor::run_advisor(*in.channel, *out.channel);
  } catch (const shell::IoFailure&) {
  }
  require(shell::take_io_error() == 0, "advisor left a pending error");
}

// The figures that the table and the export read from a file's bytes in memory are those the
// advisor's dialog reads through its channel: the per-mille score (or its bad number) and the
// marker scan of every event.
void compare_figures_once(const Parts& p) {
  constexpr const char* kName = "figures.txt";
  put_file(kName, p.part[3]);
  const advisor::ResultFigures f = advisor::read_figures(kName, advisor::ScoreRead::optional);
  shell::TextFile ref(kName);
  std::optional<std::int32_t> score;
  try {
    score = advisor::read_score(ref);
  } catch (const shell::IoFailure& e) {
    require(e.code() == shell::kBadNumber, "the advisor's score read failed with an unexpected code");
  }
  require(shell::take_io_error() == 0, "the score read left a pending error");
  require(f.score == score, "the table's score is not the dialog's");
  for (int e = 1; e <= advisor::kEvents; ++e) {
    const advisor::EventCounts n = advisor::scan_markers(ref, e);
    shell::close(ref);
    const advisor::EventCounts& m = f.counts[static_cast<std::size_t>(e - 1)];
    require(n.group == m.group && n.persons == m.persons, "the table's counts are not the dialog's");
  }
  require(f.answered >= 0 && f.answered <= formats::kQuestions, "questions answered out of range");
  require(!f.complete || complete_result(std::string_view(p.part[3]).substr(0, p.part[3].find(shell::kEndOfFile))),
          "a result that is not whole read as complete");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InScratchFolder folder;
  Parts p = split(std::string_view(reinterpret_cast<const char*>(data), size));
  run_questionnaire_once(p);
  run_advisor_once(p);
  compare_figures_once(p);
  return 0;
}
