// Integer tokens and the fixed format of reals, as the text layer reads and writes them.
#include "shell/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace shell {
namespace {

// Turns integer tokens into 32-bit values and numbers back into text. parse_int_token picks the
// base from the token's prefix and hands the rest to parse_hex or parse_decimal, which give
// nothing on bad input. format_fixed rounds on the decimal digits that snprintf produces, not in
// binary arithmetic. No state is kept between calls.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> parse_hex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    int d = hex_value(c);
    if (d < 0) return std::nullopt;
    // Leading zeros are not counted, so "$000000001" passes, while a ninth significant digit is
    // refused before the shift could drop high bits.
    if (significant > 0 || d != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(d);
  }
  // The bits are kept as a pattern: "$FFFFFFFF" gives -1.
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> parse_decimal(std::string_view token) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  if (token.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : token) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // 2^31 itself is let through, since "-2147483648" needs it; the check after the sign refuses
    // it when positive. Stopping here also keeps the 64-bit product from overflowing.
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> parse_int_token(std::string_view token) {
  if (token.size() > kMaxIntToken) return std::nullopt;
  if (!token.empty() && (token[0] == '$' || token[0] == 'x' || token[0] == 'X'))
    return parse_hex(token.substr(1));
  if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
    return parse_hex(token.substr(2));
  // A sign before a hexadecimal prefix ends up here and fails: "-$10" stops at '$'.
  return parse_decimal(token);
}

std::string format_int(std::int32_t value) {
  char buf[16];
  auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  return std::string(buf, end);
}

std::string format_fixed(double value, int width) {
  std::string digits;
  bool negative = std::signbit(value);
  if (std::isnan(value)) {
    digits.append("NAN");
    negative = false;
  } else if (std::isinf(value)) {
    digits.append("INF");
  } else {
    // 18 significant digits; the digit after the units decides the rounding.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17e", std::fabs(value));
    std::string mantissa;
    mantissa.push_back(buf[0]);
    // Skips the point at buf[1]; the 'e' is at buf[19], so the exponent starts at buf[20].
    mantissa.append(buf + 2, 17);
    int exponent = std::atoi(buf + 20);
    if (exponent < 0) {
      // Below 1 only tenths can round up: 0.5 gives "1", 0.05 gives "0".
      digits.assign(1, exponent == -1 && mantissa[0] >= '5' ? '1' : '0');
    } else if (exponent + 1 >= static_cast<int>(mantissa.size())) {
      digits = mantissa + std::string(static_cast<std::size_t>(exponent + 1) - mantissa.size(), '0');
    } else {
      digits = mantissa.substr(0, static_cast<std::size_t>(exponent) + 1);
      if (mantissa[static_cast<std::size_t>(exponent) + 1] >= '5') {
        // The carry runs left over nines: 999.5 turns "999" into "000", then gets a leading 1,
        // "1000".
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
          digits.insert(digits.begin(), '1');
        else
          ++digits[i - 1];
      }
    }
    // -0.4 is written "0", without a sign.
    if (digits == "0") negative = false;
  }
  if (negative) digits.insert(digits.begin(), '-');
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  return digits;
}

}  // namespace shell
