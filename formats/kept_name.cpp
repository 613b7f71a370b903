// Making and reading the kept results' names; the client code's characters.
#include "formats/kept_name.h"

#include <charconv>
#include <tuple>

namespace formats {
namespace {

constexpr std::size_t kStampLength = 17;  // AAAA-MM-JJ-HHMMSS

bool digit(char c) { return c >= '0' && c <= '9'; }

// Whether `s` has the stamp's shape: digits, with "-" at 4, 7 and 10.
bool stamp_shape(std::string_view s) {
  if (s.size() != kStampLength) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((i == 4 || i == 7 || i == 10) ? s[i] != '-' : !digit(s[i])) return false;
  return true;
}

// The code point of the UTF-8 sequence at the start of `s` and its length; length 0 when the
// bytes start no sequence of the shortest form.
std::pair<char32_t, std::size_t> code_point(std::string_view s) {
  const auto b = [&](std::size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
  const unsigned c = b(0);
  if (c < 0x80) return {c, 1};
  if (c >= 0xC2 && c <= 0xDF && (b(1) & 0xC0) == 0x80) return {((c & 0x1F) << 6) | (b(1) & 0x3F), 2};
  return {0, 0};  // a code's letters all take two bytes at most
}

bool code_character(char32_t c) {
  if (c < 0x80) return digit(static_cast<char>(c)) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  return c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7;
}

void append_padded(std::string& to, int value, int width) {
  char digits[16];
  char* end = std::to_chars(digits, digits + sizeof digits, value < 0 ? 0 : value).ptr;
  if (end - digits < width) to.append(static_cast<std::size_t>(width - (end - digits)), '0');
  to.append(digits, end);
}

}  // namespace

std::string kept_stamp(std::time_t when) {
  struct tm t {};
  localtime_r(&when, &t);
  std::string stamp;
  append_padded(stamp, t.tm_year + 1900, 4);
  stamp += '-';
  append_padded(stamp, t.tm_mon + 1, 2);
  stamp += '-';
  append_padded(stamp, t.tm_mday, 2);
  stamp += '-';
  append_padded(stamp, t.tm_hour, 2);
  append_padded(stamp, t.tm_min, 2);
  append_padded(stamp, t.tm_sec, 2);
  return stamp;
}

std::string kept_file_name(const KeptName& name) {
  std::string file(name.client.empty() ? kNoClientStem : std::string_view(name.client));
  file += '-';
  file += name.stamp;
  if (name.n != 1) {
    file += '-';
    append_padded(file, name.n, 1);
  }
  if (name.incomplete) file += kIncompleteSuffix;
  file += kKeptExtension;
  return file;
}

std::optional<KeptName> read_kept_name(std::string_view s) {
  KeptName name;
  if (!s.ends_with(kKeptExtension)) return std::nullopt;
  s.remove_suffix(kKeptExtension.size());
  if (s.ends_with(kIncompleteSuffix)) {
    name.incomplete = true;
    s.remove_suffix(kIncompleteSuffix.size());
  }
  // "-n": 1 to 4 digits with no leading zero, n at least 2; a stamp's last part has 6 digits.
  std::size_t dash = s.rfind('-');
  if (dash != std::string_view::npos && s.size() - dash - 1 >= 1 && s.size() - dash - 1 <= 4 && s[dash + 1] != '0') {
    int n = 0;
    auto [end, error] = std::from_chars(s.data() + dash + 1, s.data() + s.size(), n);
    if (error == std::errc() && end == s.data() + s.size() && n >= 2) {
      name.n = n;
      s = s.substr(0, dash);
    }
  }
  if (s.size() < kStampLength + 2 || s[s.size() - kStampLength - 1] != '-') return std::nullopt;
  name.stamp = std::string(s.substr(s.size() - kStampLength));
  if (!stamp_shape(name.stamp)) return std::nullopt;
  std::string_view stem = s.substr(0, s.size() - kStampLength - 1);
  if (stem == kNoClientStem) return name;
  if (!valid_client_code(stem)) return std::nullopt;
  name.client = std::string(stem);
  return name;
}

bool valid_client_code(std::string_view code) {
  if (code.empty() || code.front() == '-' || code == kNoClientStem) return false;
  std::size_t characters = 0;
  while (!code.empty()) {
    auto [c, length] = code_point(code);
    if (length == 0 || !code_character(c)) return false;
    code.remove_prefix(length);
    ++characters;
  }
  return characters <= kClientCodeMaxLength;
}

bool made_before(const KeptName& a, const KeptName& b) {
  return std::tie(a.stamp, a.n, a.client, a.incomplete) < std::tie(b.stamp, b.n, b.client, b.incomplete);
}

}  // namespace formats
