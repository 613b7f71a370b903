// A file's name as the Windows command prompt and PowerShell take it: plain when it holds no
// blank or sign either treats specially, else in double quotes (a Windows name holds none).
#include "platform/command_word.h"

#include <string_view>

namespace shell {

std::string command_word(const std::string& given) {
  // A name that starts with a dash would be read as an option; Windows takes "/" as "\".
  const std::string name = given.starts_with('-') ? "./" + given : given;
  const bool plain = !name.empty() && name.find_first_of(" \t&|<>^()%!;,=@'`$[]{}#~") == std::string::npos;
  return plain ? name : "\"" + name + "\"";
}

}  // namespace shell
