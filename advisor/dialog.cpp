// The advice dialog, step by step. The reference file is opened once for the score and
// once per question for the marker scan, and closed each time.
#include "advisor/dialog.h"

#include <cstdint>
#include <string>

#include "advisor/catalogue.h"
#include "advisor/reference_reads.h"
#include "advisor/result_warning.h"
#include "platform/sys.h"
#include "shell/runner/console_run.h"
#include "shell/text/statements.h"

namespace advisor {

using shell::TextFile;

namespace {

// Asks for the event until one of 1 to 12 is given; 0 when the console input has ended.
int ask_event(TextFile& in, TextFile& out) {
  for (;;) {
    shell::write_line(out, "Quel est l'\x82v\x8Anement principal consid\x82r\x82(1->12)");
    for (int e = 1; e <= kEvents; ++e) shell::write_line(out, menu_line(e));
    std::int32_t e = shell::read_int_line(in);
    if (valid_event(e)) return e;
    if (in.ended()) return 0;
  }
}

// One question: event, sub-event, advice lines, scan and counts.
void advise(TextFile& in, TextFile& out, TextFile& ref, int e, std::int32_t score) {
  shell::write_line(out, "Quel sous-evenement est-ce (1->5)?");
  for (int s = 1; s <= kSubEvents; ++s) shell::write_line(out, sub_event_line(e, s));
  shell::read_int_line(in);  // the sub-event is not used further

  shell::write_line(out);
  shell::write_line(out);
  shell::write_line(out, "Aide de l'ordinateur tenant compte de votre profil");
  shell::write_line(out);
  shell::write_line(out);
  shell::write_line(out, "Votre r\x82ponse optimale est ");
  shell::write_line(out, " selon votre intelligence uniquement (sans cet ordinateur) \x85 ", score, " pourmille");
  shell::write_line(out);
  shell::write_line(out, " selon votre intuition estim\x82" "e par cet ordinateur \x85 ", score_complement(score),
                    " pourmille");
  shell::write_line(out, "C'est une question Homme/Femme : ", man_count(e), " / ", woman_count(e));

  EventCounts n = scan_markers(ref, e, &out);
  shell::write_line(out, "Questions au hasard : Homme : minuscule // Femme : majuscule");
  std::int32_t most = 2 * (man_count(e) + woman_count(e));
  shell::write_line(out, "Th\x82orie hasard influant : max groupe : ", most, "  max personnes : ", most);
  shell::write_line(out, "Param\x8Atres vous influant : groupe : ", n.group, " personnes : ", n.persons);
  shell::close(ref);
}

}  // namespace

void run_advisor(TextFile& in, TextFile& out, const ResultWarning& warn) {
  shell::write_line(out, "Quel est le titre de votre fichier de reference ?");
  // A name is cut to kMaxFileName bytes: more of the line is consumed but never kept. The
  // typed text becomes the system's name here, once.
  TextFile ref(shell::sys::name_typed(shell::read_whole_line(in, shell::kMaxFileName) + ".txt"));
  std::int32_t score = read_score(ref);
  if (warn) {
    std::string warning = incomplete_result_warning(ref.name());
    if (!warning.empty()) warn(warning, ref.name());
  }
  for (;;) {
    int e = ask_event(in, out);
    if (e == 0) return;
    advise(in, out, ref, e, score);
    shell::write_line(out, "Autre question ? oui : 1, non : 0");
    if (shell::read_int_line(in) == 0) return;
  }
}

void advisor_dialog() { run_advisor(shell::console_input(), shell::console_output(), shell::report_on_stderr_keeping); }

}  // namespace advisor
