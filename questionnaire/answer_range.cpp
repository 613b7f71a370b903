// The out-of-range warning in French: counts with their agreement, and the positions listed
// with runs of three or more written as "a à b".
#include "questionnaire/answer_range.h"

#include <cstddef>

namespace questionnaire {

namespace {

// "4", "4 et 17", "4, 17 et 30", "1 à 80", "2, 5 à 9 et 12".
std::string positions_text(const std::vector<int>& positions) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < positions.size();) {
    std::size_t j = i;
    while (j + 1 < positions.size() && positions[j + 1] == positions[j] + 1) ++j;
    if (j - i >= 2) {
      parts.push_back(std::to_string(positions[i]) + " \x85 " + std::to_string(positions[j]));
      i = j + 1;
    } else {
      parts.push_back(std::to_string(positions[i]));
      ++i;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " et " : ", ";
    text += parts[i];
  }
  return text;
}

// "2 réponses hors de 1 à 3 (questions 4 et 17)".
std::string count_text(const std::vector<int>& positions, const char* one, const char* many, const char* range) {
  const bool plural = positions.size() > 1;
  return std::to_string(positions.size()) + " " + (plural ? many : one) + " hors de " + range + " (" +
         (plural ? "questions " : "question ") + positions_text(positions) + ")";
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
