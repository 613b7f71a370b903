// The questionnaire dialog, step by step. The bank is reopened and read from its start
// for every question; the result file is written out after each answer.
#include "questionnaire/dialog.h"

#include "bank_check/bank_check.h"
#include "formats/bank_block.h"
#include "questionnaire/answer_range.h"
#include "questionnaire/client_code.h"
#include "questionnaire/clock_random.h"
#include "questionnaire/left_copies.h"
#include "questionnaire/result_records.h"
#include "questionnaire/scores.h"
#include "shell/runner/console_run.h"
#include "shell/text/io_failure.h"
#include "shell/text/statements.h"

namespace questionnaire {

using shell::TextFile;

namespace {


void show_order(TextFile& out, const OrderTable& order) {
  shell::write_line(out, " ");
  shell::write_line(out, "table pseudo-aleatoire");
  for (int r = 0; r < 8; ++r) {
    for (int i = 0; i < 10; ++i) shell::write(out, order[10 * r + i], "/");
    shell::write_line(out, " ");
  }
}

// An answer: the integer of the next line, counted in `missing` when the input had already
// ended before it (it is then 0, as the reader gives); `given` tells which.
std::int32_t read_answer(TextFile& in, int& missing, bool& given) {
  given = !in.only_blanks_left();
  if (!given) ++missing;
  return shell::read_int_line(in);
}

// What the turns gather beside the scores: the answers the input lacked, those out of range.
struct Gathered {
  int missing = 0;
  OutOfRange out_of_range;
};

// One question turn: copy the code line, show the display lines, take both answers.
// The bank's name is opened again, and refused if it now leads to the result or the copy.
void question_turn(int position, int q, TextFile& bank, TextFile& result, const shell::FileId& copy, TextFile& in,
                   TextFile& out, Tally& t, Gathered& g) {
  shell::open_to_read(bank, result.identity(), copy);
  // Lines before the code line are skipped in one search; the lines used stream through.
  shell::discard_lines(bank, formats::code_line_index(q));
  shell::copy_line_to(bank, result);
  for (int n = 0; n < formats::kDisplayLines; ++n) shell::copy_line_to(bank, out);

  bool given = false;
  std::int32_t c = read_answer(in, g.missing, given);
  if (given) g.out_of_range.note_answer(position, c);
  shell::write(result, c, formats::kAnswerSeparator);
  if (c == 1) ++t.ones;
  if (c == 2) ++t.twos;
  if (c == 3) ++t.threes;
  shell::write_line(out, " ");
  shell::write_line(out, "R\x82ponse de m\x82moire(0), instinct(1),");
  shell::write_line(out, "           autre(intelligence,etc...)(2)");

  std::int32_t f = read_answer(in, g.missing, given);
  if (given) g.out_of_range.note_kind(position, f);
  shell::write_line(result, f);
  shell::flush(result);  // every answer given so far survives an interrupted run
  t.weight += kind_weight(f);
  shell::close(bank);
}

}  // namespace

int run_questionnaire(TextFile& in, TextFile& out, const UniformSource& next_real, const Warning& warn,
                      const RunSetting& setting) {
  remove_left_copies();  // at every start, whether this run makes a copy or not
  OrderTable order = draw_order(next_real);
  show_order(out, order);

  // The bank is never the result, nor its copy, whichever run made them: refused before
  // anything is read from it or replaced.
  const shell::FileId result_now = shell::identity_at(formats::kResultName);
  const shell::FileId copy_now = shell::identity_at(formats::kPreviousResultName);
  TextFile bank(formats::kBankName);
  shell::open_to_read(bank, result_now, copy_now);
  shell::close(bank);
  if (warn) bank_check::warn_about_bank(formats::kBankName, warn);

  // The result file is held from here to its keeping; what it held is kept before it is
  // emptied. Neither it nor its copy is ever the bank, through whatever name or link.
  TextFile result(formats::kResultName);
  ResultRecords records(result, setting, warn);
  shell::FileId copy = records.take_over(bank.identity());
  if (!copy.known()) copy = copy_now;
  Tally tally;
  Gathered gathered;
  // A turn that fails half-way leaves no part of its line: the channel keeps whole lines, and
  // the answers before it are kept.
  std::size_t i = 0;
  try {
    for (; i < order.size(); ++i)
      question_turn(static_cast<int>(i) + 1, order[i], bank, result, copy, in, out, tally, gathered);
  } catch (const shell::IoFailure&) {
    records.keep_stopped(static_cast<int>(i) + 1);
    throw;
  }

  write_score_lines(result, tally);
  shell::sync(result);  // a complete result reaches the disk before the run ends
  write_score_lines(out, tally);
  shell::flush(out);  // on a terminal, the scores show before the warnings
  if (std::string odd = out_of_range_text(gathered.out_of_range); warn && !odd.empty()) warn(odd);
  // Once the scores and what they were made of are told, the result is also kept under its
  // own name. A failure to keep it ends the run, but only after the answers that the input
  // lacked are told too, as the caller would have told them.
  try {
    records.keep_at_end(gathered.missing > 0);
  } catch (const shell::IoFailure&) {
    if (warn && gathered.missing > 0) warn(missing_answers_text(gathered.missing));
    throw;
  }
  return gathered.missing;
}

int questionnaire_dialog(const RunSetting& setting) {
  if (!setting.ask_client)
    return run_questionnaire(shell::console_input(), shell::console_output(), ClockRandom(), shell::report_on_stderr,
                             setting);
  // The code is asked once the run is over and its result file no longer held, however it ended.
  std::string kept;
  RunSetting asking = setting;
  asking.kept = [&kept](const std::string& name) { kept = name; };
  int missing = 0;
  try {
    missing = run_questionnaire(shell::console_input(), shell::console_output(), ClockRandom(),
                                shell::report_on_stderr, asking);
  } catch (...) {
    ask_client_code(kept);
    throw;
  }
  ask_client_code(kept);
  return missing;
}

std::string missing_answers_text(int missing) {
  if (missing == 0) return {};
  // Once the input has ended every later number is missing, so an odd count began with the
  // kind of a question whose answer was given: that question has no whole answer either.
  const int questions = (missing + 1) / 2;
  return "Saisie termin\x82" "e avant la fin du questionnaire : " + std::to_string(questions) +
         (questions == 1 ? " question sans r\x82ponse (" : " questions sans r\x82ponse (") + std::to_string(missing) +
         (missing == 1 ? " nombre), " : " nombres), ") +
         (questions == 1 ? "enregistr\x82" "e \x85 0." : "enregistr\x82" "es \x85 0.");
}

}  // namespace questionnaire
