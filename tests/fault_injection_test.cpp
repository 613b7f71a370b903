// Faults injected into the system calls of a whole run and of the bank check, at each call in turn: the failure is
// the text layer's, whole lines of the answers and the previous result survive; EINTR and short writes change nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bank_check/bank_check.h"
#include "bank_check/convert_command.h"
#include "questionnaire/dialog.h"
#include "questionnaire/previous_result.h"
#include "shell/text/io_failure.h"
#include "tests/support/channels.h"
#include "tests/support/crlf_lines.h"
#include "tests/support/fault_calls.h"
#include "tests/support/faulted_run.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::Call;
using testing_support::cycling_answers;
using testing_support::Fault;
using testing_support::FaultyCalls;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

using Outcome = testing_support::FaultedRun;

// One questionnaire in the current folder with `fault` injected into the run's calls only.
Outcome run_with(const std::string& input, const Fault& fault) {
  return testing_support::run_within_faults<FaultyCalls, Call>(input, fault, testing_support::kCallKinds);
}

struct Case {
  const char* what;
  std::optional<Call> call;  // empty: calls of every kind
  int err;
  bool short_write;
  int code;            // the failure expected; 0: the run must be as a clean one
  bool named = false;   // on a file system without unnamed files: the copy is a named file
  bool linked = false;  // the bank's name a link through a folder link, walked part by part
  bool may_pass = false;  // some of these calls have a way round: the run is then a clean one
  bool left = false;      // a temporary copy that a killed run left is there for the cleanup
};

constexpr gid_t kResultGroup = 65534;

// A temporary copy of a killed run: the start's cleanup removes it, or leaves it when one of
// its calls fails (it is looked for again at the next start).
// Its process id is above any system's largest: no process has it.
const std::string kLeftCopy = std::string(formats::kPreviousResultName) + ".tmp99999999";

// What a clean run gives, and the complete result found before it.
struct Expected {
  std::string input, previous, result, console;
};

// The folder as a run starts it: the bank (never written), a complete previous result,
// no copy yet, no results folder.
// The result is in a group of its own where the user may give files another group (root),
// so that the copy takes it.
// The bank is test-psy.txt itself, or (`linked`) a link to via/test-psy.txt from the root, via
// a link to the folder banks (the one-call open sees the link, and the walk follows it).
// With `left`, a killed run's temporary copy is there too.
void prepare(const Expected& x, bool linked = false, bool left = false) {
  bool is_linked = std::filesystem::is_symlink("test-psy.txt");
  if (linked != is_linked) {
    std::filesystem::create_directory("banks");
    if (linked) {
      std::filesystem::rename("test-psy.txt", "banks/test-psy.txt");
      std::filesystem::create_directory_symlink("banks", "via");
      std::filesystem::create_symlink(std::filesystem::current_path() / "via/test-psy.txt", "test-psy.txt");
    } else {
      std::filesystem::remove("test-psy.txt");
      std::filesystem::remove("via");
      std::filesystem::rename("banks/test-psy.txt", "test-psy.txt");
    }
  }
  write_file("resultat.txt", x.previous);
  if (::geteuid() == 0 && ::chown("resultat.txt", static_cast<uid_t>(-1), kResultGroup) != 0) std::abort();
  std::filesystem::remove(formats::kPreviousResultName);
  std::filesystem::remove_all(formats::kResultsFolder);
  std::filesystem::remove(kLeftCopy);
  if (left) write_file(kLeftCopy, "left by a killed run\r\n");
}

// The files in the results folder, each as its name, ":" and its bytes (none when it is missing).
std::vector<std::string> kept_results() {
  std::vector<std::string> kept;
  if (!std::filesystem::exists(formats::kResultsFolder)) return kept;
  for (const auto& e : std::filesystem::directory_iterator(formats::kResultsFolder))
    kept.push_back(e.path().filename().string() + ":" + read_file(e.path().string()));
  return kept;
}

// Runs the questionnaire with fault `c` at call k and says what went wrong, a line each.
std::string run_case(const Case& c, int k, int calls, const Expected& x) {
  prepare(x, c.linked, c.left);
  Outcome o = run_with(x.input, Fault{c.call, k, c.err, false, c.short_write, c.named});
  std::string result = read_file("resultat.txt");
  std::string copy = read_file(formats::kPreviousResultName);
  std::vector<std::string> kept = kept_results();
  // The previous complete result, found in the result file with no kept result of its time, is
  // kept first, under its own time.
  std::erase_if(kept, [&](const std::string& k) {
    return k.ends_with(".txt:" + x.previous);
  });
  std::string problems;
  auto expect = [&](bool ok, const std::string& what) {
    if (!ok)
      problems += std::string(c.what) + " at call " + std::to_string(k) + " of " + std::to_string(calls) + ": " +
                  what + "\n";
  };
  expect(o.fired, "the fault was not injected");
  expect(o.left_pending == 0, "a pending error was left");
  std::set<std::string> known = {"test-psy.txt", "resultat.txt", formats::kPreviousResultName, "console-input",
                                 "console-output", "banks", "via", formats::kResultsFolder};
  if (c.left) known.insert(kLeftCopy);
  for (const auto& e : std::filesystem::directory_iterator("."))
    expect(known.count(e.path().filename().string()) > 0, "left behind: " + e.path().string());
  // The results folder holds the whole result under its name, or what the stopped run left in
  // its result file marked incomplete, or nothing: no temporary file.
  const std::string whole = ":" + x.result, left = "-incomplet.txt:" + result;
  expect(kept.size() <= 1 && (kept.empty() || (kept[0].starts_with("resultat-") &&
                                               (kept[0].ends_with(whole) || (o.failure != 0 && kept[0].ends_with(left))))),
         "the results folder holds something else than the whole result or the stopped run's");
  if (c.code == 0 || (c.may_pass && o.failure == 0)) {
    expect(o.failure == 0, "failed with " + std::to_string(o.failure));
    expect(o.missing == 0, "answers missing");
    expect(o.console == x.console, "console output differs");
    expect(result == x.result, "result differs");
    expect(copy == x.previous, "previous result not kept");
    expect(kept.size() == 1, "the result was not kept in the results folder");
    return problems;
  }
  if (o.failure != 0) {
    expect(o.failure == c.code, "failed with " + std::to_string(o.failure));
    expect(o.message == shell::io_message(c.code), "message " + o.message);
  } else {
    // A console whose read fails has ended: the run completes with the answers missing.
    expect(c.call == Call::read && o.missing > 0, "the fault was not reported");
  }
  expect(result.empty() || result.ends_with("\r\n"), "a partial line was left");
  if (result == x.previous) {
    expect(copy == x.previous || copy == "<missing>", "the copy is not the previous result");
  } else {
    expect(copy == x.previous, "the previous complete result is lost");
    expect(o.missing > 0 || x.result.starts_with(result), "lines written before were lost");
  }
  return problems;
}

// Runs each (case, call) of `jobs` whose index is w modulo `workers`, in a folder of its own,
// and returns what went wrong.
std::string run_share(const std::vector<std::pair<const Case*, int>>& jobs, const std::vector<int>& calls, int w,
                      int workers, const Expected& x) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  std::string problems;
  for (std::size_t i = static_cast<std::size_t>(w); i < jobs.size(); i += static_cast<std::size_t>(workers))
    problems += run_case(*jobs[i].first, jobs[i].second, calls[i], x);
  return problems;
}

TEST(FaultInjection, EveryCallOfAWholeRun) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  Expected x;
  ASSERT_EQ(run_with(cycling_answers(1, 2), {}).failure, 0);
  x.previous = read_file("resultat.txt");
  x.input = cycling_answers(3, 0);
  prepare(x);
  Outcome clean = run_with(x.input, {});
  ASSERT_EQ(clean.failure, 0);
  ASSERT_EQ(clean.missing, 0);
  ASSERT_EQ(read_file(formats::kPreviousResultName), x.previous);
  x.result = read_file("resultat.txt");
  x.console = clean.console;
  ASSERT_NE(x.result, x.previous);
  prepare(x);
  Fault named_copy;
  named_copy.no_unnamed_files = true;
  Outcome clean_named = run_with(x.input, named_copy);
  ASSERT_EQ(clean_named.failure, 0);
  ASSERT_EQ(read_file(formats::kPreviousResultName), x.previous);
  ASSERT_EQ(read_file("resultat.txt"), x.result);
  prepare(x, true);
  Outcome clean_linked = run_with(x.input, {});
  ASSERT_EQ(clean_linked.failure, 0);
  ASSERT_EQ(read_file("resultat.txt"), x.result);
  prepare(x, false, true);
  Outcome clean_left = run_with(x.input, {});
  ASSERT_EQ(clean_left.failure, 0);
  ASSERT_EQ(read_file("resultat.txt"), x.result);
  ASSERT_FALSE(std::filesystem::exists(kLeftCopy));
  prepare(x);

  static const Case cases[] = {
      {"ENOSPC on write", Call::write, ENOSPC, false, ENOSPC},
      {"EIO on write", Call::write, EIO, false, shell::kAccessDenied},  // errno 5 reads as code 5
      {"short write", Call::write, 0, true, 0},
      {"short write, then ENOSPC", Call::write, ENOSPC, true, ENOSPC},  // the file is cut back to its last line
      {"EINTR on any call", std::nullopt, EINTR, false, 0},
      {"EIO on read", Call::read, EIO, false, shell::kAccessDenied},
      {"EMFILE on open", Call::open, EMFILE, false, shell::kTooManyOpenFiles},
      {"EIO on fsync", Call::fsync, EIO, false, shell::kAccessDenied},  // the copy's stops the run untouched
      {"ENOSPC on copy_file_range", Call::copy_file_range, ENOSPC, false, ENOSPC},
      {"EXDEV on copy_file_range", Call::copy_file_range, EXDEV, false, 0},  // copied through the buffer
      {"EPERM on fchmod", Call::fchmod, EPERM, false, EPERM},
      {"EIO on futimens", Call::futimens, EIO, false, shell::kAccessDenied},  // the copy keeps its result's time
      {"ENOSPC on linkat", Call::linkat, ENOSPC, false, ENOSPC},
      {"EACCES on opendir", Call::opendir, EACCES, false, 0},  // left copies are looked for another time
      {"EIO on readdir", Call::readdir, EIO, false, 0},
      {"EPERM on fchown", Call::fchown, EPERM, false, 0},  // the copy loses its group bits instead
      {"EIO on fchown", Call::fchown, EIO, false, shell::kAccessDenied},
      {"EINTR on any call, named copy", std::nullopt, EINTR, false, 0, true},
      {"EIO on open, named copy", Call::open, EIO, false, shell::kAccessDenied, true},
      {"EIO on renameat2, named copy", Call::renameat2, EIO, false, shell::kAccessDenied, true},
      {"EEXIST on renameat2, named copy", Call::renameat2, EEXIST, false, 0, true},  // the next name
      {"EINVAL on renameat2, named copy", Call::renameat2, EINVAL, false, 0, true},  // link and unlink
      {"EIO on flock, named copy", Call::flock, EIO, false, shell::kAccessDenied, true},
      {"EINTR on any call, linked bank", std::nullopt, EINTR, false, 0, false, true},
      {"EIO on openat, linked bank", Call::openat, EIO, false, shell::kAccessDenied, false, true},
      {"EMFILE on openat, linked bank", Call::openat, EMFILE, false, shell::kTooManyOpenFiles, false, true},
      // The link's own target, or the path the kernel shows for a one-call open (walked instead).
      {"EIO on readlinkat, linked bank", Call::readlinkat, EIO, false, shell::kAccessDenied, false, true, true},
      {"EIO on fstat, linked bank", Call::fstat, EIO, false, shell::kAccessDenied, false, true},
      // The cleanup's own calls fail quietly, leaving the left copy for another time.
      {"EIO on open, left copy", Call::open, EIO, false, shell::kAccessDenied, false, false, true, true},
      {"EIO on fstat, left copy", Call::fstat, EIO, false, shell::kAccessDenied, false, false, true, true},
      {"EIO on flock, left copy", Call::flock, EIO, false, shell::kAccessDenied, false, false, true, true},
      {"EIO on lstat, left copy", Call::lstat, EIO, false, 0, false, false, false, true},
      {"EIO on unlink, left copy", Call::unlink, EIO, false, 0, false, false, false, true},
      {"EIO on kill, left copy", Call::kill, EIO, false, 0, false, false, false, true},  // its run may live
      {"EACCES on mkdirat", Call::mkdirat, EACCES, false, shell::kAccessDenied},
      {"EMFILE on openat", Call::openat, EMFILE, false, shell::kTooManyOpenFiles},
  };
  std::vector<std::pair<const Case*, int>> jobs;
  std::vector<int> calls;
  for (const Case& c : cases) {
    const Outcome& o = c.named ? clean_named : c.linked ? clean_linked : c.left ? clean_left : clean;
    int n = c.call ? o.counts[static_cast<int>(*c.call)] : o.total();
    if (n == 0 && c.call == Call::fchown && ::geteuid() != 0) continue;  // no other group to give
    ASSERT_GT(n, 0) << c.what;
    for (int k = 1; k <= n; ++k) {
      jobs.emplace_back(&c, k);
      calls.push_back(n);
    }
  }

  // The runs share the process's one system-call table and pending error: they go to a few
  // child processes, each reporting what went wrong through a pipe.
  constexpr int kWorkers = 8;
  std::vector<std::pair<pid_t, int>> children;
  for (int w = 0; w < kWorkers; ++w) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(p[0]);
      std::string problems = run_share(jobs, calls, w, kWorkers, x);
      for (std::size_t done = 0; done < problems.size();) {
        ssize_t n = ::write(p[1], problems.data() + done, problems.size() - done);
        if (n <= 0) ::_exit(2);
        done += static_cast<std::size_t>(n);
      }
      ::_exit(0);
    }
    ::close(p[1]);
    children.emplace_back(pid, p[0]);
  }
  std::string problems;
  for (auto [pid, fd] : children) {
    char buf[4096];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) problems.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a worker ended abnormally";
  }
  EXPECT_EQ(problems, "");
  RecordProperty("fault_cases", static_cast<int>(jobs.size()));
}

}  // namespace
}  // namespace questionnaire

namespace questionnaire {
namespace {

// The bank check with each of its calls failing in turn: a failure it reports as the text
// layer's (the run's warning drops it quietly), never a crash or a pending error; an
// interrupted call changes nothing.
TEST(FaultInjection, EveryCallOfTheBankCheck) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK) + "\x1A" + "after");
  int total = 0;
  std::size_t clean = 0;
  {
    FaultyCalls calls;
    clean = bank_check::check_bank("test-psy.txt").size();
    total = calls.total();
  }
  ASSERT_EQ(clean, 1u);  // the 0x1A, found through the file's size
  for (int k = 1; k <= total; ++k) {
    int code = 0;
    std::size_t found = 0;
    {
      FaultyCalls calls(Fault{std::nullopt, k, EIO});
      try {
        found = bank_check::check_bank("test-psy.txt").size();
      } catch (const shell::IoFailure& e) {
        code = e.code();
        EXPECT_EQ(std::string(e.what()), shell::io_message(code)) << "call " << k;
      }
      EXPECT_TRUE(calls.fired()) << "call " << k;
    }
    EXPECT_TRUE(code != 0 || found == clean) << "call " << k << " of " << total;
    EXPECT_EQ(shell::take_io_error(), 0) << "call " << k;
    {
      FaultyCalls calls(Fault{std::nullopt, k, EIO});
      bank_check::warn_about_bank("test-psy.txt", [](const std::string&) {});  // throws nothing
    }
    EXPECT_EQ(shell::take_io_error(), 0) << "call " << k;
    FaultyCalls interrupted(Fault{std::nullopt, k, EINTR});
    EXPECT_EQ(bank_check::check_bank("test-psy.txt").size(), clean) << "EINTR at call " << k;
  }
}

}  // namespace
}  // namespace questionnaire

namespace questionnaire {
namespace {

std::set<std::string> names_here() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

// The conversion with each of its calls failing in turn: a failure it reports as the text
// layer's, with the folder as it was, or the conversion done whole (a failure once the new bank
// is in place, syncing the folder); never a file left behind or a bank lost.
TEST(FaultInjection, EveryCallOfTheConversion) {
  TempDir dir;
  std::string source;
  for (const std::string& line : testing_support::crlf_lines(read_file(SAMPLE_BANK))) source += line + "\n";
  write_file("src.txt", source);
  const std::string old_bank = "ancienne\r\n";
  write_file("test-psy.txt", old_bank);
  int total = 0;
  {
    FaultyCalls calls;
    bank_check::convert_into_bank("src.txt", std::nullopt);
    total = calls.total();
  }
  const std::string converted = read_file("test-psy.txt");
  ASSERT_EQ(converted, read_file(SAMPLE_BANK));
  const std::set<std::string> before = {"src.txt", "test-psy.txt"}, after = {"src.txt", "test-psy.txt", "test-psy-original.txt"};
  for (int k = 1; k <= total; ++k) {
    for (int err : {EIO, EINTR}) {
      std::filesystem::remove("test-psy-original.txt");
      write_file("test-psy.txt", old_bank);
      int code = 0;
      {
        FaultyCalls calls(Fault{std::nullopt, k, err});
        try {
          bank_check::convert_into_bank("src.txt", std::nullopt);
        } catch (const shell::IoFailure& e) {
          code = e.code();
        }
      }
      EXPECT_EQ(shell::take_io_error(), 0) << "call " << k;
      EXPECT_EQ(read_file("src.txt"), source) << "call " << k;
      const bool unchanged = names_here() == before && read_file("test-psy.txt") == old_bank;
      const bool done = names_here() == after && read_file("test-psy.txt") == converted &&
                        read_file("test-psy-original.txt") == old_bank;
      EXPECT_TRUE(done || (code != 0 && unchanged)) << "call " << k << " of " << total << ", errno " << err;
      if (err == EINTR) {
        EXPECT_TRUE(done && code == 0) << "EINTR at call " << k;
      }
    }
  }
}

}  // namespace
}  // namespace questionnaire
