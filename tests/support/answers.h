// The typed input of a whole questionnaire for the tests that need one and look at no score.
#pragma once

#include <string>

namespace testing_support {

// 80 questions answered 1, each of kind 1: 160 lines of "1".
inline std::string every_answer_one() {
  std::string input;
  for (int i = 0; i < 160; ++i) input += "1\n";
  return input;
}

}  // namespace testing_support
