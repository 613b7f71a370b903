// A whole questionnaire run inside a fault table, for the fault sweeps: the console channels are
// made before the table and read after it, so that only the run's own calls are counted and failed.
#pragma once

#include <numeric>
#include <string>
#include <vector>

#include "questionnaire/dialog.h"
#include "shell/text/io_failure.h"
#include "tests/support/channels.h"

namespace testing_support {

// What such a run gave.
struct FaultedRun {
  int failure = 0;       // the code of the I/O failure that ended it, or 0
  std::string message;   // that failure's message
  int missing = 0;       // the answers that the input lacked
  std::string console;   // everything shown on its console
  int left_pending = 0;  // an error still pending after it
  bool fired = false;    // the table's fault was injected
  std::vector<int> counts;  // the run's calls (or operations) of each kind, by the kind's number
  int total() const { return std::accumulate(counts.begin(), counts.end(), 0); }
};

// Runs the questionnaire in the current folder over the typed `input` (every draw 0) while a
// table `Faults` made from `fault` lives, counting its `kinds` kinds of `Kind`.
template <class Faults, class Kind, class Fault>
FaultedRun run_within_faults(const std::string& input, const Fault& fault, int kinds) {
  ConsoleFrom in(input);
  ConsoleTo out;
  FaultedRun r;
  {
    Faults faults(fault);
    try {
      r.missing = questionnaire::run_questionnaire(in.channel(), out.channel(), [] { return 0.0; });
    } catch (const shell::IoFailure& e) {
      r.failure = e.code();
      r.message = e.what();
    }
    r.fired = faults.fired();
    for (int k = 0; k < kinds; ++k) r.counts.push_back(faults.count(static_cast<Kind>(k)));
  }
  r.left_pending = shell::take_io_error();
  r.console = out.text();
  return r;
}

}  // namespace testing_support
