// Terminal detection (through the system seam), the charsets of locale names, and the user's
// charset from the codeset that the system gives (platform/terminal_charset.h).
#include "shell/text/terminal.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sys.h"
#include "platform/terminal_charset.h"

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
  if (std::optional<std::string> codeset = sys::locale_codeset()) return charset_of_codeset(*codeset);
  // Not installed here (a name sent over SSH, say): the name that the system would have used.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return charset_of_locale_name(value);
  }
  return Charset::ascii;
}

Charset display_charset(sys::Handle fd) { return sys::is_terminal(fd) ? user_charset() : Charset::cp850; }

}  // namespace shell
