// The user's charset on Windows: code page 850, the programs' own, which the console shows
// as the text it is through the wide console calls (sys_win.cpp); redirected output keeps it.
#include "shell/text/terminal.h"

namespace shell {

Charset user_charset() { return Charset::cp850; }

}  // namespace shell
