// A bank split into lines sums up each line the same in pieces of any size, whichever byte a
// piece ends on, and packs the same shapes when it keeps no line.
#include "bank_check/line_split.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace bank_check {
namespace {

// All that a bank's text tells the check, as one string to compare; a run's warning (not
// `report`) sums up no columns or control bytes.
std::string all_of(const BankText& bank, bool report) {
  std::string out = std::to_string(bank.line_count) + " " + std::to_string(bank.filled_after) + " " +
                    std::to_string(bank.bytes) + " " + std::to_string(bank.last_byte_line) + " " +
                    std::to_string(bank.end_line) + " lf " + std::to_string(bank.lone_lf) + "@" +
                    std::to_string(bank.lone_lf_line) + " utf8 " + std::to_string(bank.utf8) + "@" +
                    std::to_string(bank.utf8_line) + " " + bank.utf8_first + "\n";
  for (const RunLine& l : bank.lines) {
    const LineShape& s = l.shape;
    if (report)
      out += std::to_string(l.columns) + " " + std::to_string(l.has_control) + std::to_string(static_cast<int>(l.control)) +
             "@" + std::to_string(l.control_line) + " ";
    out += std::to_string(l.editor_line) + " " + std::to_string(l.size) + " " + std::to_string(s.marker) + std::to_string(s.numbered) +
           std::to_string(s.sentence) + std::to_string(s.long_line) + std::to_string(s.question) +
           std::to_string(s.empty) + std::to_string(s.indented) + " [" + l.text + "]\n";
  }
  return out;
}

// `data` split in pieces of `size` bytes (whole when 0), as a report or a run's warning reads it.
std::string split(const std::string& data, std::size_t size, bool report) {
  BankText bank;
  LineSplit lines(bank, report);
  if (size == 0) size = data.size() + 1;
  for (std::size_t at = 0; at < data.size(); at += size)
    if (!lines.take(std::string_view(data).substr(at, size))) break;
  lines.finish();
  return all_of(bank, report);
}

// Banks whose lines put markers, words, blanks, numbers, line ends, 0x1A and special bytes at
// the edges of pieces and of vector steps, among plain short lines.
std::vector<std::string> banks() {
  std::vector<std::string> out = {"", "\r", "\r\n", "\x1A", "a\x1A", "a\r\x1A rest", "a\r\r\n\n", "la\r\nlab"};
  std::mt19937 random(20);
  const std::string bytes = "lgaAiIj ?123..\t\n\r\x1A\x7F\x01\x82\xC3\xA9\xE2\x80\xF0";
  const std::string ends[] = {"\r\n", "\r\n", "\r\n", "\r", "\n", "\r\r\n"};
  for (int n = 0; n < 400; ++n) {
    std::string bank;
    const int lines = static_cast<int>(random() % (n % 20 == 0 ? 900 : 30));
    for (int l = 0; l < lines; ++l) {
      const std::size_t size = random() % 4 == 0 ? 54 + random() % 24 : random() % 3 == 0 ? 250 + random() % 12 : random() % 70;
      std::string line(size, 'o');
      for (char& c : line) {
        const unsigned r = random() % 10;
        c = r < 3 ? ' ' : r < 5 ? "lgabi?1"[random() % 7] : r == 5 && random() % 8 == 0 ? bytes[random() % bytes.size()] : c;
      }
      bank += line + (random() % 50 == 0 ? std::string() : ends[random() % 6]);
    }
    out.push_back(bank);
  }
  return out;
}

TEST(LineSplit, EveryPieceSizeSumsUpTheSameLines) {
  for (const std::string& bank : banks())
    for (bool report : {true, false}) {
      const std::string want = split(bank, 0, report);
      for (std::size_t size : {1, 7, 64, 65, 300, 4096})
        ASSERT_EQ(split(bank, size, report), want) << "pieces of " << size << ", bank of " << bank.size();
    }
}

// What a read for a run's warning alone keeps: the counts its faults come from and the
// packed shapes of the first 400 lines.
std::string shapes_of(const BankText& bank) {
  std::string out = std::to_string(bank.line_count) + " " + std::to_string(bank.filled_after) + " lf " +
                    std::to_string(bank.lone_lf) + " utf8 " + std::to_string(bank.utf8) + "\n";
  for (std::uint64_t block : bank.packed) out += std::to_string(block) + " ";
  return out;
}

TEST(LineSplit, ShapesAloneAreThoseOfTheLinesRead) {
  for (const std::string& bank : banks()) {
    BankText whole;
    LineSplit lines(whole, false);
    lines.take(bank);
    lines.finish();
    const std::string want = shapes_of(whole);
    for (std::size_t size : {0, 1, 65, 4096}) {
      BankText packed;
      LineSplit shapes(packed, false, false);
      const std::size_t piece = size == 0 ? bank.size() + 1 : size;
      for (std::size_t at = 0; at < bank.size(); at += piece)
        if (!shapes.take(std::string_view(bank).substr(at, piece))) break;
      shapes.finish();
      ASSERT_EQ(shapes_of(packed), want) << "pieces of " << size << ", bank of " << bank.size();
    }
  }
}

}  // namespace
}  // namespace bank_check
