// The result file around the dialog: the copy and the kept results made from the handle the run
// holds, so that no other run can change or empty the file between its writing and its keeping.
#include "questionnaire/result_records.h"

#include "formats/result_format.h"
#include "platform/sys.h"
#include "questionnaire/kept_match.h"
#include "questionnaire/kept_results.h"
#include "questionnaire/previous_result.h"
#include "shell/runner/failure_text.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace questionnaire {

namespace {

shell::Held held(const shell::TextFile& f) { return {f.handle(), f.name(), f.identity()}; }

// Said when the copy is left as it was (code page 850).
constexpr const char* kCopyLeftText =
    "resultat-precedent.txt laiss\x82 tel quel : un autre programme le tient ouvert, et le r\x82sultat qu'il "
    "aurait re\x87u est d\x82j\x85 gard\x82 dans resultats/.";

}  // namespace

shell::FileId ResultRecords::take_over(const shell::FileId& bank) {
  shell::open_to_hold(result_, bank);
  keep_left_result(held(result_));
  shell::FileId copy = replace_copy(bank);
  shell::empty_held(result_);
  return copy;
}

shell::FileId ResultRecords::replace_copy(const shell::FileId& bank) {
  try {
    return keep_previous_result(held(result_), formats::kPreviousResultName, bank);
  } catch (const shell::IoFailure& failure) {
    // A copy that another program holds open cannot be replaced (Windows refuses it); the run
    // may go on without it only when the result it would have received is not lost.
    if (!shell::sys::held_by_others(failure.code()) || !result_is_kept(held(result_), formats::kResultsFolder)) throw;
  }
  if (warn_) warn_(kCopyLeftText);
  return {};
}

void ResultRecords::keep_at_end(bool incomplete) {
  tell_kept(keep_result(held(result_), setting_.client, incomplete));
  shell::close(result_);
}

void ResultRecords::keep_stopped(int position) {
  std::string kept;
  bool failed = false;
  try {
    shell::end_at_whole_line(result_);
    shell::sync(result_);
    kept = keep_result(held(result_), setting_.client, true);
  } catch (const shell::IoFailure& failure) {
    // The stop is the run's failure; why its answers could not be kept is said beside it.
    if (warn_) shell::tell_failure(failure, warn_);
    failed = true;
  }
  shell::take_io_error();
  if (warn_) warn_(stopped_text(position, position - 1, !kept.empty(), setting_.from_window, failed));
  tell_kept(kept);
}

void ResultRecords::tell_kept(const std::string& name) const {
  if (!name.empty() && setting_.kept) setting_.kept(name);
}

std::string stopped_text(int position, int given, bool kept, bool from_window, bool keep_failed) {
  std::string text = "Questionnaire arr\x88t\x82 \x85 la question " + std::to_string(position) + " : ";
  if (keep_failed && given == 1)
    text += "la r\x82ponse donn\x82" "e n'a pas pu \x88tre gard\x82" "e dans resultats/ et reste dans resultat.txt, que "
            "la prochaine ex\x82" "cution essaiera de garder";
  else if (keep_failed && given > 1)
    text += "les " + std::to_string(given) + " r\x82ponses donn\x82" "es n'ont pas pu \x88tre gard\x82" "es dans resultats/ et "
            "restent dans resultat.txt, que la prochaine ex\x82" "cution essaiera de garder";
  else if (!kept)
    text += "aucune r\x82ponse \x85 garder";
  else if (given == 1)
    text += "la r\x82ponse donn\x82" "e est gard\x82" "e dans resultats/";
  else
    text += "les " + std::to_string(given) + " r\x82ponses donn\x82" "es sont gard\x82" "es dans resultats/";
  text += from_window ? " ; un nouveau clic recommence au d\x82" "but." : ".";
  return text;
}

}  // namespace questionnaire
