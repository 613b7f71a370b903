// The codeset of the charset that the user's terminal shows, as each system names it
// (terminal_charset_*.cpp); the text layer tells the charset from the name.
#pragma once

#include <optional>
#include <string>

namespace shell::sys {

// The codeset of the environment's locale (LC_ALL, LC_CTYPE, LANG), read without touching the
// process's global locale; nothing when that locale is not installed. On Windows "IBM850": the
// console itself shows those bytes as the text they are (sys.h).
std::optional<std::string> locale_codeset();

}  // namespace shell::sys
