// Windows-1252 to Unicode: Latin-1 but for the bytes 0x80 to 0x9F, which come from one table;
// the plain forms come from another, by code point.
#include "shell/text/cp1252.h"

#include <algorithm>
#include <iterator>

namespace shell {
namespace {

// The code points of the bytes 0x80 to 0x9F.
constexpr char32_t kLow[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178,  // 0x98
};

struct PlainForm {
  char32_t code;
  const char* plain;
};

// By code point, for the search below.
constexpr PlainForm kPlain[] = {
    {0x00A0, " "},   {0x0152, "OE"},  {0x0153, "oe"},  {0x0160, "S"},   {0x0161, "s"},   {0x0178, "Y"},
    {0x017D, "Z"},   {0x017E, "z"},   {0x02C6, "^"},   {0x02DC, "~"},   {0x2002, " "},   {0x2003, " "},
    {0x2009, " "},   {0x200A, " "},   {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},
    {0x2014, "-"},   {0x2015, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, ","},   {0x201B, "'"},
    {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},  {0x2022, "*"},
    {0x2026, "..."}, {0x202F, " "},   {0x2032, "'"},  {0x2033, "\""},  {0x2039, "<"},
    {0x203A, ">"},   {0x20AC, "EUR"}, {0x2122, "TM"},  {0x2212, "-"},
};

}  // namespace

char32_t cp1252_to_unicode(unsigned char byte) {
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kLow[byte - 0x80];
}

std::string_view plain_form(char32_t code) {
  const PlainForm* at = std::lower_bound(std::begin(kPlain), std::end(kPlain), code,
                                         [](const PlainForm& p, char32_t c) { return p.code < c; });
  return at != std::end(kPlain) && at->code == code ? at->plain : std::string_view();
}

}  // namespace shell
