// Conversions between numbers and their text: the integer token of a read, and the
// written forms of an integer and of a fixed-width real.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Longest token an integer read collects; the rest of a longer token stays unread.
inline constexpr std::size_t kMaxIntToken = 32;

// Converts a token: optional sign and decimal digits within 32 bits, or a prefix
// "$", "x", "X", "0x", "0X" and at most 8 significant hexadecimal digits (a 32-bit pattern).
// Empty digits, any other character or an overflow give nothing.
std::optional<std::int32_t> parse_int_token(std::string_view token);

// Plain decimal form of a 32-bit value.
std::string format_int(std::int32_t value);

// A real rounded to an integer (18 significant digits, halves away from zero),
// right-aligned with blanks in `width` characters; a longer result is written whole.
std::string format_fixed(double value, int width);

}  // namespace shell
