// Conversions between numbers and text, as tables of cases: the integer tokens of a read,
// the fixed-width real and the plain integer as written.
#include "shell/text/numbers.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// A token converts whole or not at all: "12abc" gives nothing, not 12. Decimal values must fit the
// signed 32-bit range, while hexadecimal ones fill the 32 bits as a pattern, so $FFFFFFFF is -1
// and only a ninth significant digit overflows. Leading zeros never count towards that limit.
TEST(ParseIntToken, Cases) {
  struct Case {
    const char* token;
    // Empty means the token is refused, which keeps a failure apart from a valid 0.
    std::optional<std::int32_t> want;
  };
  const Case cases[] = {
      {"42", 42},
      {"007", 7},
      {"-7", -7},
      {"+3", 3},
      {"-0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"00000000000000000000000000000012", 12},
      {"$1F", 31},
      {"$1f", 31},
      {"x10", 16},
      {"X10", 16},
      {"0x10", 16},
      {"0XfF", 255},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$00000000FF", 255},
      {"$100000000", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$G", std::nullopt},
      {"-$1F", std::nullopt},
      {"12abc", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"1.5", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_int_token(c.token), c.want) << "token: " << c.token;
}

// Halves round away from zero (2.5 to 3, -2.5 to -3), and -0.4 loses its sign. Five is a minimum
// width: 99999.5 becomes the six characters of 100000, uncut.
TEST(FormatFixed, WidthFiveNoDecimals) {
  struct Case {
    double value;
    const char* want;
  };
  const Case cases[] = {
      {0, "    0"},       {100, "  100"},     {1000, " 1000"},     {2.5, "    3"},
      {7.5, "    8"},      {12.5, "   13"},    {100.0 / 24, "    4"}, {0.5, "    1"},
      {0.49, "    0"},     {-2.5, "   -3"},   {-0.4, "    0"},    {99999.5, "100000"},
      {123456, "123456"},  {1e20, "100000000000000000000"},     {9.5, "   10"},
      {3 * 100.0 / 24, "   13"},                                 {240 * 100.0 / 24, " 1000"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_fixed(c.value, 5), c.want) << "value: " << c.value;
}

TEST(FormatInt, Cases) {
  EXPECT_EQ(format_int(0), "0");
  EXPECT_EQ(format_int(-17), "-17");
  // The lowest value has no positive 32-bit counterpart, so negating it as an int32 before writing
  // digits would overflow.
  EXPECT_EQ(format_int(INT32_MIN), "-2147483648");
}

}  // namespace
}  // namespace shell
