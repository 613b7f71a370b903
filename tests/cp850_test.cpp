// Code page 850 to UTF-8: every one of the 256 bytes against the C library's own CP850
// converter, and the accented letters of the programs' French texts.
#include "shell/text/cp850.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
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

}  // namespace
}  // namespace shell
