// The out-of-range warning in French: counts with their agreement, and the positions listed
// as number_list writes them.
#include "questionnaire/answer_range.h"

#include "shell/runner/number_list.h"

namespace questionnaire {

namespace {

// "2 réponses hors de 1 à 3 (questions 4 et 17)".
std::string count_text(const std::vector<int>& positions, const char* one, const char* many, const char* range) {
  const bool plural = positions.size() > 1;
  return std::to_string(positions.size()) + " " + (plural ? many : one) + " hors de " + range + " (" +
         (plural ? "questions " : "question ") + shell::number_list(positions) + ")";
}

}  // namespace

std::string out_of_range_text(const OutOfRange& found) {
  const bool answers = !found.answers.empty(), kinds = !found.kinds.empty();
  if (!answers && !kinds) return {};
  std::string text = "Attention : ";
  if (answers) text += count_text(found.answers, "r\x82ponse", "r\x82ponses", "1 \x85 3");
  if (answers && kinds) text += " et ";
  if (kinds) text += count_text(found.kinds, "type", "types", "0 \x85 2");
  // The participle agrees with the answers alone (feminine), else masculine.
  const bool plural = found.answers.size() + found.kinds.size() > 1;
  if (!kinds)
    text += plural ? ", enregistr\x82" "es telles quelles." : ", enregistr\x82" "e telle quelle.";
  else
    text += plural ? ", enregistr\x82s tels quels." : ", enregistr\x82 tel quel.";
  return text;
}

}  // namespace questionnaire
