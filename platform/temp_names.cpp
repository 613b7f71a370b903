// The temporary names: made as stem, mark, process id and try, and read back only when every
// part is there in that form, so that a user's file that merely looks alike is never taken.
#include "platform/temp_names.h"

#include <charconv>

namespace shell {
namespace {

// The number that `digits` holds when it is one written as a program writes one: digits
// alone, no leading zero, no overflow.
std::optional<std::uint64_t> plain_number(std::string_view digits) {
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

}  // namespace

std::string temp_name(std::string_view stem, const TempNameForm& form, std::uint64_t pid, int n) {
  std::string name(stem);
  name.append(form.mark).append(std::to_string(pid));
  if (form.numbered && n > 0) name.append("-").append(std::to_string(n));
  return name;
}

std::optional<TempNameParts> read_temp_name(std::string_view name, const TempNameForm& form) {
  std::string_view::size_type at = name.rfind(form.mark);
  if (at == std::string_view::npos || at == 0) return std::nullopt;
  std::string_view rest = name.substr(at + form.mark.size());
  std::string_view pid = rest;
  if (form.numbered) {
    std::string_view::size_type dash = rest.find('-');
    if (dash != std::string_view::npos) {
      pid = rest.substr(0, dash);
      if (!plain_number(rest.substr(dash + 1))) return std::nullopt;
    }
  }
  std::optional<std::uint64_t> id = plain_number(pid);
  if (!id) return std::nullopt;
  return TempNameParts{name.substr(0, at), *id};
}

std::string hidden_stem(std::string_view final_name) {
  std::string stem(1, '.');
  stem.append(final_name);
  return stem;
}

std::optional<std::string_view> final_name_of(std::string_view stem) {
  if (stem.size() < 2 || stem.front() != '.') return std::nullopt;
  return stem.substr(1);
}

}  // namespace shell
