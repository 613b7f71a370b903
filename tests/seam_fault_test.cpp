// Faults injected into the seam's operations at each one of a whole run, and of the menu
// start's bank copy, in turn, the same table of cases on every system: the failure is the text
// layer's, whole lines of the answers and the previous result survive, nothing is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "formats/result_format.h"
#include "questionnaire/dialog.h"
#include "shell/runner/bank_copy.h"
#include "shell/text/io_failure.h"
#include "tests/support/channels.h"
#include "tests/support/fault_operations.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::ConsoleFrom;
using testing_support::ConsoleTo;
using testing_support::FaultyOperations;
using testing_support::Operation;
using testing_support::OperationFault;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

// The system's own numbers of a full disk and of a device that failed.
#ifdef _WIN32
constexpr int kDiskFull = 112;    // ERROR_DISK_FULL
constexpr int kDeviceFault = 31;  // ERROR_GEN_FAILURE
#else
constexpr int kDiskFull = ENOSPC;
constexpr int kDeviceFault = EIO;
#endif

// 80 answers going round their ranges from `c` and `f`, one number a line.
std::string answers(int c, int f) {
  std::string in;
  for (int i = 0; i < 80; ++i) in += std::to_string((c + i) % 4) + "\n" + std::to_string((f + i) % 3) + "\n";
  return in;
}

struct Outcome {
  int failure = 0, missing = 0, left_pending = 0;
  bool fired = false;
  int counts[testing_support::kOperationKinds] = {};
  std::string console;
};

Outcome run_with(const std::string& input, const OperationFault& fault) {
  ConsoleFrom in(input);
  ConsoleTo out;
  Outcome o;
  {
    FaultyOperations ops(fault);
    try {
      o.missing = run_questionnaire(in.channel(), out.channel(), [] { return 0.0; });
    } catch (const shell::IoFailure& e) {
      o.failure = e.code();
    }
    o.fired = ops.fired();
    for (int k = 0; k < testing_support::kOperationKinds; ++k) o.counts[k] = ops.count(static_cast<Operation>(k));
  }
  o.left_pending = shell::take_io_error();
  o.console = out.text();
  return o;
}

struct Case {
  const char* what;
  Operation op;
  int err;
  bool part_way;
  bool may_pass;  // the run may end as a clean one (a failure it has no need to report)
};

TEST(SeamFaults, EveryOperationOfAWholeRun) {
  TempDir dir;
  write_file("test-psy.txt", read_file(SAMPLE_BANK));
  ASSERT_EQ(run_with(answers(1, 2), {}).failure, 0);
  const std::string previous = read_file("resultat.txt"), input = answers(3, 0);
  std::filesystem::remove(formats::kPreviousResultName);
  const Outcome clean = run_with(input, {});
  ASSERT_EQ(clean.failure, 0);
  const std::string result = read_file("resultat.txt");

  const Case cases[] = {
      {"disk full on a write", Operation::write_all, kDiskFull, false, false},
      {"disk full part-way through a write", Operation::write_all, kDiskFull, true, false},
      {"device fault on a read", Operation::read, kDeviceFault, false, false},
      {"device fault on a sync", Operation::sync, kDeviceFault, false, false},
      {"device fault on a close", Operation::close, kDeviceFault, false, true},  // a file only read
  };
  const std::set<std::string> known = {"test-psy.txt", "resultat.txt", formats::kPreviousResultName,
                                       formats::kResultsFolder, "console-input", "console-output"};
  for (const Case& c : cases) {
    int n = clean.counts[static_cast<int>(c.op)];
    EXPECT_GT(n, 0) << c.what;
    for (int k = 1; k <= n; ++k) {
      write_file("resultat.txt", previous);
      std::filesystem::remove(formats::kPreviousResultName);
      Outcome o = run_with(input, OperationFault{c.op, k, c.err, c.part_way});
      std::string now = read_file("resultat.txt"), copy = read_file(formats::kPreviousResultName);
      std::string at = std::string(c.what) + " at " + std::to_string(k) + " of " + std::to_string(n);
      EXPECT_TRUE(o.fired) << at;
      EXPECT_EQ(o.left_pending, 0) << at;
      for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_TRUE(known.count(e.path().filename().string()) > 0) << at << ": left behind " << e.path();
      if (o.failure == 0 && o.missing == 0) {
        EXPECT_TRUE(c.may_pass) << at << ": the fault was not reported";
        EXPECT_EQ(now, result) << at;
        EXPECT_EQ(o.console, clean.console) << at;
      } else if (o.failure != 0) {
        EXPECT_EQ(o.failure, c.err) << at;
      } else {
        EXPECT_EQ(c.op, Operation::read) << at << ": answers missing";  // a console that ended
      }
      EXPECT_TRUE(now.empty() || now.ends_with("\r\n")) << at << ": a partial line was left";
      if (now == previous) {
        EXPECT_TRUE(copy == previous || copy == "<missing>") << at;
      } else {
        EXPECT_EQ(copy, previous) << at << ": the previous complete result is lost";
        EXPECT_TRUE(o.missing > 0 || result.starts_with(now)) << at << ": lines written before were lost";
      }
    }
  }
}

// The menu start's copy of the sample bank: a fault fails it whole, with no part of a bank at
// its name, no temporary file beside it and no error pending; a copy that ends well is whole.
TEST(SeamFaults, EveryOperationOfTheMenuStartsBankCopy) {
  TempDir dir;
  const std::string bank = read_file(SAMPLE_BANK);
  int counts[testing_support::kOperationKinds] = {};
  {
    FaultyOperations ops;
    ASSERT_TRUE(shell::copy_bank(SAMPLE_BANK, "test-psy.txt"));
    for (int k = 0; k < testing_support::kOperationKinds; ++k) counts[k] = ops.count(static_cast<Operation>(k));
  }
  ASSERT_EQ(read_file("test-psy.txt"), bank);
  const Case cases[] = {
      // Where the system copies inside the kernel, the bytes pass no read or write of the seam.
      {"disk full on a write", Operation::write_all, kDiskFull, false, false},
      {"disk full part-way through a write", Operation::write_all, kDiskFull, true, false},
      {"device fault on a read", Operation::read, kDeviceFault, false, false},
      {"device fault on a status", Operation::status, kDeviceFault, false, false},
      {"device fault on a sync", Operation::sync, kDeviceFault, false, true},  // the last: the folder's
      {"device fault on a close", Operation::close, kDeviceFault, false, true},
  };
  for (const Case& c : cases) {
    const int n = counts[static_cast<int>(c.op)];
    if (c.op != Operation::write_all && c.op != Operation::read) {
      EXPECT_GT(n, 0) << c.what;
    }
    for (int k = 1; k <= n; ++k) {
      std::filesystem::remove("test-psy.txt");
      const std::string at = std::string(c.what) + " at " + std::to_string(k) + " of " + std::to_string(n);
      bool copied = false, fired = false;
      {
        FaultyOperations ops(OperationFault{c.op, k, c.err, c.part_way});
        copied = shell::copy_bank(SAMPLE_BANK, "test-psy.txt");
        fired = ops.fired();
      }
      EXPECT_TRUE(fired) << at;
      EXPECT_EQ(shell::take_io_error(), 0) << at;
      for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_EQ(e.path().filename().string(), "test-psy.txt") << at << ": left behind " << e.path();
      if (copied) {
        EXPECT_TRUE(c.may_pass && (c.op != Operation::sync || k == n)) << at << ": the fault was not reported";
        EXPECT_EQ(read_file("test-psy.txt"), bank) << at;
      } else {
        EXPECT_EQ(read_file("test-psy.txt"), "<missing>") << at << ": part of a bank was left";
      }
    }
  }
}

}  // namespace
}  // namespace questionnaire
