// Terminal detection (through the system-call seam) without touching the process's
// global locale.
#include "shell/text/terminal.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>

#include "shell/text/sys.h"

namespace shell {

bool is_terminal(int fd) { return sys::is_terminal(fd); }

bool is_utf8_terminal(int fd) {
  if (!is_terminal(fd)) return false;
  locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return false;
  const char* codeset = ::nl_langinfo_l(CODESET, loc);
  bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  ::freelocale(loc);
  return utf8;
}

}  // namespace shell
