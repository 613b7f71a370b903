// The reserved device names, compared without case on the part of a name before its first
// dot, as the system compares them.
#include "platform/win/device_names_win.h"

#include <array>

namespace shell {
namespace {

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

}  // namespace

bool is_device_name(std::string_view name) {
  std::string_view::size_type slash = name.find_last_of("\\/:");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  constexpr std::array<std::string_view, 6> kPlain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  for (std::string_view device : kPlain)
    if (same_letters(name, device)) return true;
  // COM1 to COM9 and LPT1 to LPT9.
  return name.size() == 4 && (same_letters(name.substr(0, 3), "COM") || same_letters(name.substr(0, 3), "LPT")) &&
         name[3] >= '1' && name[3] <= '9';
}

}  // namespace shell
