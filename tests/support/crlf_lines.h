// The CR LF lines of some bytes (a console transcript, a result file), for tests that
// compare them line by line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The lines of `text` without their CR LF; bytes after the last CR LF, if any, are a last
// line of their own, so that a partly written line shows up. A lone CR or LF is an
// ordinary byte.
std::vector<std::string> crlf_lines(std::string_view text);

// The order table a questionnaire's transcript shows on its lines 3 to 10 (as crlf_lines()
// gives them): the 80 question numbers in the order asked.
std::vector<int> order_table(const std::vector<std::string>& console);

}  // namespace testing_support
