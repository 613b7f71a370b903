// Splitting bytes at CR LF, keeping an unterminated tail as a last line so that a test
// comparing lines also sees a line left half-written.
#include "tests/support/crlf_lines.h"

#include <sstream>

namespace testing_support {

std::vector<std::string> crlf_lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t p; (p = text.find("\r\n", start)) != std::string_view::npos; start = p + 2)
    out.emplace_back(text.substr(start, p - start));
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::vector<int> order_table(const std::vector<std::string>& console) {
  std::vector<int> order;
  for (int r = 0; r < 8; ++r) {
    std::istringstream row(console[2 + r]);
    std::string n;
    while (std::getline(row, n, '/'))
      if (n != " ") order.push_back(std::stoi(n));
  }
  return order;
}

}  // namespace testing_support
