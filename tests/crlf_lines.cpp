// Splitting bytes at CR LF, keeping an unterminated tail as a last line so that a test
// comparing lines also sees a line left half-written.
#include "tests/crlf_lines.h"

namespace testing_support {

std::vector<std::string> crlf_lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find("\r\n", start)) != std::string_view::npos; start = p + 2)
    out.emplace_back(text.substr(start, p - start));
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

}  // namespace testing_support
