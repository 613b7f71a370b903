// A file's name as a POSIX shell takes it: plain when it holds only bytes no shell treats
// specially, else in single quotes, each quote in it written '\''.
#include "platform/command_word.h"

#include <cctype>
#include <string_view>

namespace shell {

std::string command_word(const std::string& given) {
  // A name that starts with a dash would be read as an option.
  const std::string name = given.starts_with('-') ? "./" + given : given;
  bool plain = !name.empty();
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) ||
          std::string_view("._/+-=,:@").find(c) != std::string_view::npos))
      plain = false;
  if (plain) return name;
  std::string quoted = "'";
  for (char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace shell
