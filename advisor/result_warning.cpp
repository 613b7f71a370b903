// Both files are judged by the questionnaire's own rule of a complete result, with every
// question answered, read once in pieces; neither is changed.
#include "advisor/result_warning.h"

#include "formats/answered_questions.h"
#include "formats/kept_name.h"
#include "formats/result_format.h"
#include "shell/text/file_look.h"
#include "shell/text/io_failure.h"

namespace advisor {

namespace {

enum class Judged { complete, incomplete, unreadable };

Judged judge(const std::string& name, shell::FileId& id) {
  formats::FullyAnswered rule;
  shell::FileLook look;
  if (!shell::look_at_file(name, rule, look)) {
    shell::take_io_error();
    return Judged::unreadable;
  }
  id = look.id;
  // The incomplete mark of a kept result: its run ended before its last number, though each
  // answer line may hold one (a last kind missing is recorded as 0).
  const std::size_t slash = name.find_last_of("/\\");
  const auto kept = formats::read_kept_name(std::string_view(name).substr(slash == std::string::npos ? 0 : slash + 1));
  return look.accepted && !(kept && kept->incomplete) ? Judged::complete : Judged::incomplete;
}

}  // namespace

std::string incomplete_result_warning(const std::string& name) {
  shell::FileId reference, copy;
  if (judge(name, reference) != Judged::incomplete) return {};
  std::string text = "Attention : " + name +
                     " n'est pas un r\x82sultat complet du questionnaire (interrompu ?), ces conseils n'ont pas de sens";
  const std::string kept = formats::kPreviousResultName;
  // `copy` is compared only after judge has filled it in. The four characters cut from the name
  // are the ".txt" that run_advisor adds to whatever is typed, so a kept "a.txt" is offered as
  // "a".
  if (judge(kept, copy) == Judged::complete && !(copy == reference))
    text += " ; le dernier r\x82sultat complet est " + kept.substr(0, kept.size() - 4) + " (tapez ce nom)";
  return text + ".";
}

}  // namespace advisor
