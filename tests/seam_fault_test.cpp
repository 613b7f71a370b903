// Faults injected into the seam's operations at each one of a whole run, and of the menu
// start's folder steps and bank copy, in turn, the same cases on every system: the failure is
// the text layer's, whole lines of the answers and the previous result survive, nothing is
// left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "formats/result_format.h"
#include "platform/menu_system.h"
#include "questionnaire/dialog.h"
#include "shell/runner/bank_copy.h"
#include "shell/text/io_failure.h"
#include "tests/support/channels.h"
#include "tests/support/fault_operations.h"
#include "tests/support/faulted_run.h"
#include "tests/support/questionnaire_run.h"
#include "tests/support/temp_dir.h"

namespace questionnaire {
namespace {

using testing_support::cycling_answers;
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

using Outcome = testing_support::FaultedRun;

Outcome run_with(const std::string& input, const OperationFault& fault) {
  return testing_support::run_within_faults<FaultyOperations, Operation>(input, fault, testing_support::kOperationKinds);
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
  ASSERT_EQ(run_with(cycling_answers(1, 2), {}).failure, 0);
  const std::string previous = read_file("resultat.txt"), input = cycling_answers(3, 0);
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

// The menu start's steps, in the order it takes them: the working folder made (with the folder
// above it) and entered, then the sample bank copied into it.
enum class Step { make, enter, copy, none };
constexpr int kSteps = 3;
const char* const kStepNames[] = {"make_folders", "enter_folder", "copy_bank", "none"};

// Takes the steps until one fails; `done(step)` runs after each one that ends well. The step
// that failed, or Step::none.
template <class Done>
Step take_steps(const std::string& folder, Done done) {
  int code = 0;  // said by the start, with its cause
  if (!shell::make_folders(folder, code)) return Step::make;
  done(Step::make);
  if (!shell::enter_folder(folder, code)) return Step::enter;
  done(Step::enter);
  if (!shell::copy_bank(SAMPLE_BANK, "test-psy.txt")) return Step::copy;
  done(Step::copy);
  return Step::none;
}

// What stands under `top`, as paths from it with '/' between their parts.
std::set<std::string> tree_of(const std::string& top) {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::recursive_directory_iterator(top))
    names.insert(e.path().lexically_relative(top).generic_string());
  return names;
}

// The menu start's folder steps and its copy of the sample bank, every occurrence of every
// operation failing in turn: the step where it fails reports it (or, for a failure that needs
// no report, every step ends well), with no part of a bank at its name, no temporary file left
// and no error pending; a copy that ends well is whole.
TEST(SeamFaults, EveryOperationOfTheMenuStartsFolderAndBankCopy) {
  TempDir dir;
  const std::string bank = read_file(SAMPLE_BANK);
  const std::string documents = shell::path_in(dir.path(), "Documents");
  const std::string work = shell::path_in(documents, "Revidudarez");
  const std::string copied_bank = shell::path_in(work, "test-psy.txt");
  // Back to the test's folder, with nothing of the steps left in it.
  auto reset = [&] {
    std::filesystem::current_path(dir.path());
    std::filesystem::remove_all(documents);
  };
  // ends[s][k]: operations of kind k when step s ended, in a run with no fault.
  int ends[kSteps][testing_support::kOperationKinds] = {};
  {
    FaultyOperations ops;
    const Step failed = take_steps(work, [&](Step s) {
      for (int k = 0; k < testing_support::kOperationKinds; ++k)
        ends[static_cast<int>(s)][k] = ops.count(static_cast<Operation>(k));
    });
    ASSERT_EQ(failed, Step::none);
  }
  reset();
  const std::set<std::string> whole = {"Documents", "Documents/Revidudarez", "Documents/Revidudarez/test-psy.txt"};

  // Each operation failing as a device that failed, and a write as a full disk too.
  std::vector<Case> cases = {
      {"disk full on a write", Operation::write_all, kDiskFull, false, false},
      {"disk full part-way through a write", Operation::write_all, kDiskFull, true, false},
  };
  for (int k = 0; k < testing_support::kOperationKinds; ++k) {
    const Operation op = static_cast<Operation>(k);
    // A read-only file's close, or a folder's, needs no report.
    cases.push_back({testing_support::name_of(op), op, kDeviceFault, false, op == Operation::close});
  }
  // Where the system copies inside the kernel, the bytes pass no read or write of the seam;
  // these steps cut, seek and remove nothing.
  const std::set<Operation> may_not_occur = {Operation::read, Operation::write_all, Operation::truncate,
                                             Operation::seek, Operation::remove_name};
  for (const Case& c : cases) {
    const int op = static_cast<int>(c.op);
    const int n = ends[kSteps - 1][op];
    if (!may_not_occur.count(c.op)) {
      EXPECT_GT(n, 0) << c.what;
    }
    for (int k = 1; k <= n; ++k) {
      const std::string at = std::string(c.what) + " failing at " + std::to_string(k) + " of " + std::to_string(n);
      // The step that the k-th such operation belongs to.
      int in_step = 0;
      while (ends[in_step][op] < k) ++in_step;
      Step failed = Step::none;
      bool fired = false;
      {
        FaultyOperations ops(OperationFault{c.op, k, c.err, c.part_way});
        failed = take_steps(work, [](Step) {});
        fired = ops.fired();
      }
      const int pending = shell::take_io_error();
      std::filesystem::current_path(dir.path());
      EXPECT_TRUE(fired) << at;
      EXPECT_EQ(pending, 0) << at;
      const std::set<std::string> left = tree_of(dir.path());
      if (failed == Step::none) {
        // The last sync is the folder's: its failure costs at most the bank's new name in a
        // crash, and the next start copies the bank again.
        const bool last_sync = c.op == Operation::sync && k == n;
        EXPECT_TRUE(c.may_pass || last_sync) << at << " in " << kStepNames[in_step] << ": the fault was not reported";
        EXPECT_EQ(left, whole) << at;
        EXPECT_TRUE(read_file(copied_bank) == bank) << at << ": the bank copied is not whole";
      } else {
        EXPECT_STREQ(kStepNames[static_cast<int>(failed)], kStepNames[in_step]) << at << ": reported by another step";
        EXPECT_EQ(read_file(copied_bank), "<missing>") << at << ": part of a bank was left";
        for (const std::string& name : left) EXPECT_TRUE(whole.count(name) > 0) << at << ": left behind " << name;
      }
      reset();
    }
  }
}

}  // namespace
}  // namespace questionnaire
