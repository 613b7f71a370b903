// The user's charset on POSIX systems: the codeset of the environment's locale, read
// without touching the process's global locale.
#include "shell/text/terminal.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace shell {

Charset user_charset() {
  locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc != static_cast<locale_t>(0)) {
    const char* codeset = ::nl_langinfo_l(CODESET, loc);
    Charset charset = charset_of_codeset(codeset ? codeset : "");
    ::freelocale(loc);
    return charset;
  }
  // Not installed here (a name sent over SSH, say): the name that newlocale would have used.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return charset_of_locale_name(value);
  }
  return Charset::ascii;
}

}  // namespace shell
