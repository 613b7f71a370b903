// Code page 850 to UTF-8: every one of the 256 bytes against the C library's own CP850
// converter, and the accented letters of the programs' French texts.
#include "platform/cp850.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <locale.h>
#include <string>

namespace shell {
namespace {

// The UTF-8 form of `bytes` by iconv(3), or "<iconv failed>".
std::string iconv_utf8(iconv_t cd, const std::string& bytes) {
  std::string in = bytes, out(bytes.size() * 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  std::size_t il = in.size(), ol = out.size();
  ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (::iconv(cd, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || il != 0) return "<iconv failed>";
  out.resize(out.size() - ol);
  return out;
}

// The bytes as hexadecimal pairs, so that a failure shows which bytes differ.
std::string hex(const std::string& bytes) {
  std::string s;
  char pair[4];
  for (unsigned char b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X ", b);
    s += pair;
  }
  return s;
}

TEST(Cp850, EveryByteAsTheCLibraryConvertsIt) {
  iconv_t cd = ::iconv_open("UTF-8", "CP850");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP850 converter";
  std::string all;
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b));
    all += byte;
    EXPECT_EQ(hex(cp850_to_utf8(byte)), hex(iconv_utf8(cd, byte))) << "byte " << hex(byte);
  }
  EXPECT_TRUE(cp850_to_utf8(all) == iconv_utf8(cd, all)) << "the 256 bytes differ when converted in one text";
  ::iconv_close(cd);
}

TEST(Cp850, LettersOfTheFrenchTexts) {
  EXPECT_EQ(cp850_to_utf8("\x82\x8A\x85\x87"), "\xC3\xA9\xC3\xA8\xC3\xA0\xC3\xA7");  // é è à ç
  std::string out = "R";
  append_cp850_as_utf8("\x82ponse", out);  // appends, keeping what is there
  EXPECT_EQ(out, "R\xC3\xA9ponse");
}

// The ASCII stand-ins: every byte gets printable ASCII, never nothing, and each letter with a
// diacritic its letter as the C library transliterates it in a UTF-8 locale.
TEST(Cp850, AsciiStandInsOfEveryByte) {
  locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  ASSERT_NE(utf8, static_cast<locale_t>(0)) << "no C.UTF-8 locale";
  locale_t before = ::uselocale(utf8);
  iconv_t to_utf8 = ::iconv_open("UTF-8", "CP850");
  iconv_t translit = ::iconv_open("ASCII//TRANSLIT", "UTF-8");
  ASSERT_NE(translit, reinterpret_cast<iconv_t>(-1));
  for (int b = 0; b < 256; ++b) {
    std::string byte(1, static_cast<char>(b)), ascii;
    append_cp850_as_ascii(byte, ascii);
    ASSERT_FALSE(ascii.empty()) << "byte " << hex(byte);
    if (b < 0x80) {
      EXPECT_EQ(ascii, byte);
      continue;
    }
    for (char c : ascii) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << hex(byte) << ": " << hex(ascii);
    std::string expected = iconv_utf8(translit, iconv_utf8(to_utf8, byte));
    bool letters = !expected.empty();
    for (char c : expected) letters = letters && std::isalpha(static_cast<unsigned char>(c));
    if (letters) {
      EXPECT_EQ(ascii, expected) << "byte " << hex(byte);
    }
  }
  ::iconv_close(translit);
  ::iconv_close(to_utf8);
  ::uselocale(before);
  ::freelocale(utf8);
}

TEST(Cp850, AsciiOfTheFrenchTexts) {
  const struct {
    const char* cp850;
    const char* ascii;
  } cases[] = {
      {"R\x82ponse de m\x82moire", "Reponse de memoire"},
      {"fen\x88tre ferm\x82" "e, \x82" "chec", "fenetre fermee, echec"},
      {"\xAE .txt \xAF", "\" .txt \""},
      {"\x80\x87\x85\x8A\x93\x96\x97\x8B\xB7\x90", "CcaeouuiAE"},
  };
  for (const auto& c : cases) {
    std::string out = ">";
    append_cp850_as_ascii(c.cp850, out);  // appends, keeping what is there
    EXPECT_EQ(out, std::string(">") + c.ascii);
  }
}

}  // namespace
}  // namespace shell
