// Terminal detection (through the system-call seam) and the user's charset, read without
// touching the process's global locale.
#include "shell/text/terminal.h"

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

#include "shell/text/sys.h"

namespace shell {

Charset charset_of_codeset(std::string_view codeset) {
  // Compared in lower case without '-' and '_': "UTF-8", "utf8" and "UTF8" are one name.
  std::string key;
  for (char c : codeset)
    if (c != '-' && c != '_') key.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (key == "utf8") return Charset::utf8;
  if (key == "ibm850" || key == "cp850" || key == "850") return Charset::cp850;
  return Charset::ascii;
}

Charset charset_of_locale_name(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  std::string_view::size_type dot = name.find('.');
  if (dot == std::string_view::npos) return Charset::ascii;
  std::string_view codeset = name.substr(dot + 1);
  return charset_of_codeset(codeset.substr(0, codeset.find('@')));
}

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

Charset display_charset(int fd) { return sys::is_terminal(fd) ? user_charset() : Charset::cp850; }

}  // namespace shell
