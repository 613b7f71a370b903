// The texts of the programs under test as their charset shows them: code page 850 from the
// Windows build, through the text layer's own table.
#include "tests/support/tested_programs.h"

#include "platform/cp850.h"

namespace testing_support {

std::string as_the_programs_show(std::string_view utf8) {
  if (!kUnderWine) return std::string(utf8);
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t code = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n && i + k < utf8.size(); ++k) code = (code << 6) | (utf8[i + k] & 0x3F);
    out.push_back(static_cast<char>(shell::cp850_from_unicode(code)));
    i += n;
  }
  return out;
}

}  // namespace testing_support
