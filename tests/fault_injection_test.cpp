// Faults injected into the system calls of a whole questionnaire run, at each call in turn:
// the failure is the text layer's, the result file keeps whole lines of the answers given,
// and the previous complete result survives; interrupted calls and short writes change nothing.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "questionnaire/dialog.h"
#include "questionnaire/previous_result.h"
#include "shell/text/io_failure.h"
#include "tests/channels.h"
#include "tests/fault_calls.h"
#include "tests/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::Call;
using testing_support::ConsoleFrom;
using testing_support::ConsoleTo;
using testing_support::Fault;
using testing_support::FaultyCalls;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

std::string answers(int c, int f) {
  std::string in;
  for (int i = 0; i < 80; ++i) in += std::to_string((c + i) % 4) + "\n" + std::to_string((f + i) % 3) + "\n";
  return in;
}

struct Outcome {
  int failure = 0;
  std::string message;
  int missing = 0;
  std::string console;
  bool fired = false;
  int counts[testing_support::kCallKinds] = {};
  int total = 0;
  int left_pending = 0;
};

// One questionnaire in the current folder with `fault` injected into the run's calls only.
Outcome run_with(const std::string& input, const Fault& fault) {
  ConsoleFrom in(input);
  ConsoleTo out;
  Outcome o;
  {
    FaultyCalls calls(fault);
    try {
      o.missing = run_questionnaire(in.channel(), out.channel(), [] { return 0.0; });
    } catch (const shell::IoFailure& e) {
      o.failure = e.code();
      o.message = e.what();
    }
    o.fired = calls.fired();
    for (int c = 0; c < testing_support::kCallKinds; ++c) o.counts[c] = calls.count(static_cast<Call>(c));
    o.total = calls.total();
  }
  o.left_pending = shell::take_io_error();
  o.console = out.text();
  return o;
}

class FaultInjection : public ::testing::Test {
 protected:
  void SetUp() override {
    bank_ = read_file(SAMPLE_BANK);
    write_file("test-psy.txt", bank_);
    ASSERT_EQ(run_with(answers(1, 2), {}).failure, 0);
    previous_ = read_file("resultat.txt");
  }

  // The folder as a run starts it: the bank, a complete previous result, no copy yet.
  void prepare() {
    write_file("test-psy.txt", bank_);
    write_file("resultat.txt", previous_);
    std::filesystem::remove(kPreviousResultName);
  }

  // Names other than these would be temporary files left behind.
  void expect_no_stray_files() {
    const std::set<std::string> known = {"test-psy.txt", "resultat.txt", kPreviousResultName, "console-input",
                                         "console-output"};
    for (const auto& e : std::filesystem::directory_iterator("."))
      EXPECT_TRUE(known.count(e.path().filename().string())) << "left behind: " << e.path();
  }

  TempDir dir_;
  std::string bank_, previous_;
};

TEST_F(FaultInjection, EveryCallOfAWholeRun) {
  const std::string input = answers(3, 0);
  prepare();
  Outcome clean = run_with(input, {});
  ASSERT_EQ(clean.failure, 0);
  ASSERT_EQ(clean.missing, 0);
  const std::string expected = read_file("resultat.txt");
  ASSERT_EQ(read_file(kPreviousResultName), previous_);
  ASSERT_NE(expected, previous_);

  struct Case {
    const char* what;
    std::optional<Call> call;  // empty: calls of every kind
    int err;
    bool short_write;
    int code;  // the failure expected; 0: the run must be as a clean one
  };
  const Case cases[] = {
      {"ENOSPC on write", Call::write, ENOSPC, false, ENOSPC},
      {"EIO on write", Call::write, EIO, false, shell::kAccessDenied},  // errno 5 reads as code 5
      {"short write", Call::write, 0, true, 0},
      {"EINTR on any call", std::nullopt, EINTR, false, 0},
      {"EIO on read", Call::read, EIO, false, shell::kAccessDenied},
      {"EMFILE on open", Call::open, EMFILE, false, shell::kTooManyOpenFiles},
  };
  int injected = 0;
  for (const Case& c : cases) {
    int calls = c.call ? clean.counts[static_cast<int>(*c.call)] : clean.total;
    ASSERT_GT(calls, 0) << c.what;
    for (int k = 1; k <= calls; ++k) {
      SCOPED_TRACE(std::string(c.what) + " at call " + std::to_string(k) + " of " + std::to_string(calls));
      prepare();
      Outcome o = run_with(input, Fault{c.call, k, c.err, false, c.short_write});
      ++injected;
      std::string result = read_file("resultat.txt");
      std::string copy = read_file(kPreviousResultName);
      EXPECT_TRUE(o.fired);
      EXPECT_EQ(o.left_pending, 0);
      expect_no_stray_files();
      if (c.code == 0) {
        EXPECT_EQ(o.failure, 0);
        EXPECT_EQ(o.missing, 0);
        EXPECT_EQ(o.console, clean.console);
        EXPECT_EQ(result, expected);
        EXPECT_EQ(copy, previous_);
        continue;
      }
      if (o.failure != 0) {
        EXPECT_EQ(o.failure, c.code);
        EXPECT_EQ(o.message, shell::io_message(c.code));
      } else {
        // A console whose read fails has ended: the run completes with the answers missing.
        EXPECT_EQ(c.call, Call::read);
        EXPECT_GT(o.missing, 0);
      }
      EXPECT_TRUE(result.empty() || result.ends_with("\r\n")) << "a partial line was left";
      if (result == previous_) {
        EXPECT_TRUE(copy == previous_ || copy == "<missing>");
      } else {
        EXPECT_EQ(copy, previous_) << "the previous complete result is lost";
        if (o.missing == 0) {
          EXPECT_TRUE(expected.starts_with(result)) << "lines written before were lost";
        }
      }
    }
  }
  RecordProperty("fault_cases", injected);
}

}  // namespace
}  // namespace questionnaire
