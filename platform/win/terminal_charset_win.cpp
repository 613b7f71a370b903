// The user's codeset on Windows: code page 850, the programs' own, which the console shows
// as the text it is through the wide console calls (sys_win.cpp); redirected output keeps it.
#include "platform/terminal_charset.h"

namespace shell::sys {

std::optional<std::string> locale_codeset() { return "IBM850"; }

}  // namespace shell::sys
