// The questionnaire dialog, step by step. The bank is reopened and read from its start
// for every question; the result file is written out after each answer.
#include "questionnaire/dialog.h"

#include "questionnaire/clock_random.h"
#include "questionnaire/scores.h"
#include "shell/text/statements.h"

namespace questionnaire {

using shell::TextFile;

namespace {

constexpr const char* kBankName = "test-psy.txt";
constexpr const char* kResultName = "resultat.txt";

void show_order(TextFile& out, const OrderTable& order) {
  shell::writeln(out, " ");
  shell::writeln(out, "table pseudo-aleatoire");
  for (int r = 0; r < 8; ++r) {
    for (int i = 0; i < 10; ++i) shell::write(out, order[10 * r + i], "/");
    shell::writeln(out, " ");
  }
}

// One question turn: copy the code line, show the four display lines, take both answers.
void question_turn(int q, TextFile& bank, TextFile& result, TextFile& in, TextFile& out, Tally& t) {
  shell::reset(bank);
  // Lines before the code line are skipped in one search; the lines used stream through.
  shell::readln(bank, static_cast<std::size_t>(5 * q - 5));
  shell::copyln(bank, result);
  for (int n = 0; n < 4; ++n) shell::copyln(bank, out);

  std::int32_t c = shell::readln_int(in);
  shell::write(result, c, "/");
  if (c == 1) ++t.ones;
  if (c == 2) ++t.twos;
  if (c == 3) ++t.threes;
  shell::writeln(out, " ");
  shell::writeln(out, "R\x82ponse de m\x82moire(0), instinct(1),");
  shell::writeln(out, "           autre(intelligence,etc...)(2)");

  std::int32_t f = shell::readln_int(in);
  shell::writeln(result, f);
  shell::flush(result);  // every answer given so far survives an interrupted run
  t.weight += kind_weight(f);
  shell::close(bank);
}

}  // namespace

void run_questionnaire(TextFile& in, TextFile& out, const UniformSource& next_real) {
  OrderTable order = draw_order(next_real);
  show_order(out, order);

  TextFile bank(kBankName);
  shell::reset(bank);
  shell::close(bank);

  TextFile result(kResultName);
  shell::rewrite(result);
  Tally tally;
  for (int q : order) question_turn(q, bank, result, in, out, tally);

  write_score_lines(result, tally);
  shell::close(result);
  write_score_lines(out, tally);
}

void questionnaire_dialog() {
  run_questionnaire(shell::console_input(), shell::console_output(), ClockRandom());
}

}  // namespace questionnaire
