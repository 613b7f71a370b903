// The signs of a bank's code page come out the same whether its bytes are taken whole (64 at a
// time, those from 0x80 on found at once) or in pieces of any size, down to one byte, while
// neither page leads (once one does, the bytes looked at depend on where a piece ends).
#include "bank_check/source_charset.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace bank_check {
namespace {

// What the signs tell after `text` taken in pieces of `size` bytes (whole when 0).
std::string signs_of(const std::string& text, std::size_t size) {
  CodePageSigns signs;
  if (size == 0) size = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += size) signs.take(std::string_view(text).substr(at, size));
  return std::to_string(signs.windows_1252()) + std::to_string(signs.decided()) + " " +
         std::to_string(signs.first_cp1252_at()) + " " + std::to_string(signs.first_cp1252_byte());
}

TEST(CodePageSigns, EveryPieceSizeTellsTheSame) {
  // Letters of both pages between ASCII letters, blanks and line ends, so that neither page
  // leads for long; some at a piece's or a block's edge, some at the text's ends.
  const std::string bytes = "ab \r\n\x82\x8A\x85\xE9\xE8\xE0\x92\xC3\xA9";
  std::mt19937 random(33);
  int undecided = 0;
  for (int n = 0; n < 200; ++n) {
    std::string text(random() % 600, 'e');
    for (char& c : text)
      if (random() % 3 == 0) c = bytes[random() % bytes.size()];
    const std::string want = signs_of(text, 1);
    if (want[1] == '1') continue;  // decided
    ++undecided;
    for (std::size_t size : {0, 7, 63, 64, 65, 130})
      ASSERT_EQ(signs_of(text, size), want) << "pieces of " << size << ", text of " << text.size();
  }
  EXPECT_GT(undecided, 100);
}

}  // namespace
}  // namespace bank_check
