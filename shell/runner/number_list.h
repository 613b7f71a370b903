// A list of numbers as the French texts write it: "4", "4 et 17", "4, 17 et 30", with runs of
// three or more follow-on numbers as "a à b" ("1 à 8 et 10 à 12").
#pragma once

#include <string>
#include <vector>

namespace shell {

// `numbers` in increasing order, written in code page 850; empty for none.
std::string number_list(const std::vector<int>& numbers);

}  // namespace shell
