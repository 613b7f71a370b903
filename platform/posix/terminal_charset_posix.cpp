// The locale's codeset on POSIX systems, from a locale object of its own, so that the
// process's global locale stays as it is.
#include "platform/terminal_charset.h"

#include <langinfo.h>
#include <locale.h>

namespace shell::sys {

std::optional<std::string> locale_codeset() {
  locale_t loc = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (loc == static_cast<locale_t>(0)) return std::nullopt;
  const char* codeset = ::nl_langinfo_l(CODESET, loc);
  std::string name = codeset ? codeset : "";
  ::freelocale(loc);
  return name;
}

}  // namespace shell::sys
