// The result file's life around the questionnaire's steps: held and taken over before the
// first question, kept from the run's own handle at the end, whole or cut short.
#pragma once

#include "questionnaire/run_setting.h"
#include "shell/text/checked_open.h"
#include "shell/text/text_file.h"

namespace questionnaire {

class ResultRecords {
 public:
  // For the run's `result` channel (closed yet), its setting, and where its warnings go.
  ResultRecords(shell::TextFile& result, const RunSetting& setting, const Warning& warn)
      : result_(result), setting_(setting), warn_(warn) {}

  // Opens the result file for writing and holds it locked, never the file `bank`; keeps what a
  // run could not keep itself (kept_results.h), replaces the copy by a complete result, and
  // only then empties it. The copy's identity when one was made. A copy that another program
  // holds open is left as it was, with one line on `warn`, when a kept result holds the same
  // bytes as the result. A failure raises shell::IoFailure and leaves every file as it was.
  shell::FileId take_over(const shell::FileId& bank);

  // Once the questions are done and the scores written and shown: the result, synced, is kept
  // (marked incomplete when answers were missing), then closed. Failures raise IoFailure.
  void keep_at_end(bool incomplete);

  // When the questions stopped at `position` (1 to 80) by a failure: the result's whole lines
  // are kept marked incomplete, and one line on `warn` says so. Nothing raises from here: the
  // stop's own failure is the run's.
  void keep_stopped(int position);

 private:
  // Replaces the copy by a complete result, or leaves one held by another program (above).
  shell::FileId replace_copy(const shell::FileId& bank);
  void tell_kept(const std::string& name) const;

  shell::TextFile& result_;
  const RunSetting& setting_;
  const Warning& warn_;
};

// The line (code page 850) that says a run stopped at question `position`, `given` questions
// answered before it, kept in the results folder when `kept`, or left in the result file for
// the next run to keep when `keep_failed` (the keep's own failure is told beside it);
// `from_window` adds that a new click starts again from the first question.
std::string stopped_text(int position, int given, bool kept, bool from_window, bool keep_failed = false);

}  // namespace questionnaire
