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

}  // namespace testing_support
