// Conversion of code page 850 bytes to UTF-8, for showing the programs' texts on a UTF-8
// terminal or in a window; files and redirected output keep the code page 850 bytes.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Appends the UTF-8 form of the code page 850 bytes `text` to `out`.
void append_cp850_as_utf8(std::string_view text, std::string& out);

// The UTF-8 form of code page 850 bytes.
std::string cp850_to_utf8(std::string_view text);

}  // namespace shell
