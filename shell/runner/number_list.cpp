// Lists of numbers in French: the runs of follow-on numbers gathered first, then the parts
// joined by commas and a last "et".
#include "shell/runner/number_list.h"

#include <cstddef>

namespace shell {

std::string number_list(const std::vector<int>& numbers) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (j - i >= 2) {
      parts.push_back(std::to_string(numbers[i]) + " \x85 " + std::to_string(numbers[j]));
    } else {
      for (std::size_t k = i; k <= j; ++k) parts.push_back(std::to_string(numbers[k]));
    }
    i = j + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) text += i + 1 == parts.size() ? " et " : ", ";
    text += parts[i];
  }
  return text;
}

}  // namespace shell
