// Code page 850 to UTF-8 and to ASCII: the lower half is ASCII, the upper half comes from
// one table for each.
#include "platform/cp850.h"

namespace shell {
namespace {

// UTF-8 of the bytes 0x80 to 0xFF of code page 850.
constexpr const char* kUpper[128] = {
    "\xC3\x87", "\xC3\xBC", "\xC3\xA9", "\xC3\xA2", "\xC3\xA4", "\xC3\xA0", "\xC3\xA5", "\xC3\xA7",  // 0x80
    "\xC3\xAA", "\xC3\xAB", "\xC3\xA8", "\xC3\xAF", "\xC3\xAE", "\xC3\xAC", "\xC3\x84", "\xC3\x85",  // 0x88
    "\xC3\x89", "\xC3\xA6", "\xC3\x86", "\xC3\xB4", "\xC3\xB6", "\xC3\xB2", "\xC3\xBB", "\xC3\xB9",  // 0x90
    "\xC3\xBF", "\xC3\x96", "\xC3\x9C", "\xC3\xB8", "\xC2\xA3", "\xC3\x98", "\xC3\x97", "\xC6\x92",  // 0x98
    "\xC3\xA1", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xB1", "\xC3\x91", "\xC2\xAA", "\xC2\xBA",  // 0xA0
    "\xC2\xBF", "\xC2\xAE", "\xC2\xAC", "\xC2\xBD", "\xC2\xBC", "\xC2\xA1", "\xC2\xAB", "\xC2\xBB",  // 0xA8
    "\xE2\x96\x91", "\xE2\x96\x92", "\xE2\x96\x93", "\xE2\x94\x82", "\xE2\x94\xA4", "\xC3\x81", "\xC3\x82", "\xC3\x80",  // 0xB0
    "\xC2\xA9", "\xE2\x95\xA3", "\xE2\x95\x91", "\xE2\x95\x97", "\xE2\x95\x9D", "\xC2\xA2", "\xC2\xA5", "\xE2\x94\x90",  // 0xB8
    "\xE2\x94\x94", "\xE2\x94\xB4", "\xE2\x94\xAC", "\xE2\x94\x9C", "\xE2\x94\x80", "\xE2\x94\xBC", "\xC3\xA3", "\xC3\x83",  // 0xC0
    "\xE2\x95\x9A", "\xE2\x95\x94", "\xE2\x95\xA9", "\xE2\x95\xA6", "\xE2\x95\xA0", "\xE2\x95\x90", "\xE2\x95\xAC", "\xC2\xA4",  // 0xC8
    "\xC3\xB0", "\xC3\x90", "\xC3\x8A", "\xC3\x8B", "\xC3\x88", "\xC4\xB1", "\xC3\x8D", "\xC3\x8E",  // 0xD0
    "\xC3\x8F", "\xE2\x94\x98", "\xE2\x94\x8C", "\xE2\x96\x88", "\xE2\x96\x84", "\xC2\xA6", "\xC3\x8C", "\xE2\x96\x80",  // 0xD8
    "\xC3\x93", "\xC3\x9F", "\xC3\x94", "\xC3\x92", "\xC3\xB5", "\xC3\x95", "\xC2\xB5", "\xC3\xBE",  // 0xE0
    "\xC3\x9E", "\xC3\x9A", "\xC3\x9B", "\xC3\x99", "\xC3\xBD", "\xC3\x9D", "\xC2\xAF", "\xC2\xB4",  // 0xE8
    "\xC2\xAD", "\xC2\xB1", "\xE2\x80\x97", "\xC2\xBE", "\xC2\xB6", "\xC2\xA7", "\xC3\xB7", "\xC2\xB8",  // 0xF0
    "\xC2\xB0", "\xC2\xA8", "\xC2\xB7", "\xC2\xB9", "\xC2\xB3", "\xC2\xB2", "\xE2\x96\xA0", "\xC2\xA0",  // 0xF8
};

// ASCII stand-ins for the bytes 0x80 to 0xFF: the letter without its accent, a sign spelt out
// in ASCII, box drawing as + - | =, shading and blocks as #.
constexpr const char* kAscii[128] = {
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A",            // 0x80
    "E", "ae", "AE", "o", "o", "o", "u", "u", "y", "O", "U", "o", "GBP", "O", "x", "f",          // 0x90
    "a", "i", "o", "u", "n", "N", "a", "o", "?", "(R)", "-", "1/2", "1/4", "!", "\"", "\"",     // 0xA0
    "#", "#", "#", "|", "+", "A", "A", "A", "(C)", "+", "|", "+", "+", "c", "JPY", "+",          // 0xB0
    "+", "+", "+", "+", "-", "+", "a", "A", "+", "+", "+", "+", "+", "=", "+", "*",            // 0xC0
    "d", "D", "E", "E", "E", "i", "I", "I", "I", "+", "+", "#", "#", "|", "I", "#",            // 0xD0
    "O", "ss", "O", "O", "o", "O", "u", "th", "TH", "U", "U", "U", "y", "Y", "-", "'",         // 0xE0
    "-", "+/-", "_", "3/4", "P", "S", "/", ",", "o", "\"", ".", "1", "3", "2", "#", " ",        // 0xF0
};

// Appends `text` with its lower half as it is and its upper half through `upper`, the forms
// of the bytes 0x80 to 0xFF.
void append_through(const char* const (&upper)[128], std::string_view text, std::string& out) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b < 0x80)
      out.push_back(c);
    else
      out.append(upper[b - 0x80]);
  }
}

// The code point of a byte's UTF-8 form in kUpper (two or three bytes).
constexpr char32_t decode(const char* utf8) {
  auto b = [&](int i) { return static_cast<char32_t>(static_cast<unsigned char>(utf8[i])); };
  if (b(0) < 0xE0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

}  // namespace

char32_t cp850_to_unicode(unsigned char byte) { return byte < 0x80 ? byte : decode(kUpper[byte - 0x80]); }

unsigned char cp850_from_unicode(char32_t code, unsigned char fallback) {
  if (code < 0x80) return static_cast<unsigned char>(code);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (decode(kUpper[b - 0x80]) == code) return static_cast<unsigned char>(b);
  return fallback;
}

void append_cp850_as_utf8(std::string_view text, std::string& out) { append_through(kUpper, text, out); }

std::string cp850_to_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_cp850_as_utf8(text, out);
  return out;
}

void append_cp850_as_ascii(std::string_view text, std::string& out) { append_through(kAscii, text, out); }

void append_cp850_as(Charset as, std::string_view text, std::string& out) {
  switch (as) {
    case Charset::utf8: append_cp850_as_utf8(text, out); return;
    case Charset::ascii: append_cp850_as_ascii(text, out); return;
    case Charset::cp850: out.append(text); return;
  }
}

}  // namespace shell
