// A line summed up from one piece (in 64-byte blocks and quiet runs) is the same as from pieces
// of other sizes, and as by the byte rule, on lines that put each feature across the blocks'
// and the quiet runs' edges.
#include "bank_check/line_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "shell/text/line_scan.h"

namespace bank_check {
namespace {

struct Summed {
  RunLine line;
  BankText bank;
};

// `text` summed up from pieces of `size` bytes (the whole line when 0).
Summed summed(const std::string& text, std::size_t size, bool controls = true,
              SummarySteps steps = SummarySteps::widest) {
  Summed s;
  LineSummary summary(s.bank, controls, steps);
  summary.start(1, controls);
  if (size == 0) size = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += size) summary.add(std::string_view(text).substr(at, size));
  s.line = summary.finish();
  return s;
}

// What a run's warning reads of a line: its shape and the bank-wide counts.
std::string shape_of(const Summed& s) {
  const LineShape& x = s.line.shape;
  return std::to_string(s.line.size) + " " + std::to_string(x.marker) + std::to_string(x.numbered) +
         std::to_string(x.sentence) + std::to_string(x.long_line) + std::to_string(x.question) +
         std::to_string(x.empty) + std::to_string(x.indented) + " lf " + std::to_string(s.bank.lone_lf) + "@" +
         std::to_string(s.bank.lone_lf_line) + " utf8 " + std::to_string(s.bank.utf8) + "@" +
         std::to_string(s.bank.utf8_line) + " " + s.bank.utf8_first;
}

// All a report reads of a line.
std::string all_of(const Summed& s) {
  return shape_of(s) + " cols " + std::to_string(s.line.columns) + " ctl " + std::to_string(s.line.has_control) +
         std::to_string(static_cast<int>(s.line.control)) + "@" + std::to_string(s.line.control_line) + " text " +
         s.line.text;
}

// Lines that put markers, words, first bytes, tabs, LFs, UTF-8 sequences and 0x7F at the
// edges of 32-byte vectors and 64-byte blocks and after long quiet runs.
std::vector<std::string> edge_lines() {
  std::vector<std::string> lines = {"", " ", "?", "la", "lab", "1", "12", "1.", "   2. Oui ?", "a b c d"};
  const std::string pads[] = {std::string(7, '.'), std::string(31, '.'), std::string(32, '.'), std::string(63, '.'),
                              std::string(64, '.'), std::string(300, '.'),
                              std::string(30, ' ')};
  const std::string tails[] = {"la", "lax", "gA ", "l", "g\t", "\t", "\n", "x\ny", "\xC3\xA9", "\xC3", "\xE2\x82\xAC",
                               "\xF0\x9F\x98\x80", "\xED\xA0\x80", "\x7F", "\x01", " ?", "?  ", " a b c", "3", "3x"};
  for (const std::string& pad : pads)
    for (const std::string& tail : tails) {
      lines.push_back(pad + tail);
      lines.push_back("Un deux trois quatre" + pad + tail + pad);
      lines.push_back(" " + tail + pad + tail);
    }
  // Every byte at a line's start, after an "l", before a blank and across a vector's edge.
  for (int c = 0; c < 256; ++c) {
    const std::string b(1, static_cast<char>(c));
    lines.push_back(b + "l" + b + "x " + b + std::string(40, '.') + b + "?");
  }
  // Past the first 64 KiB of a code line only what its markers need is kept.
  for (const char* tail : {"la", "l", "\n", "g\nx"}) lines.push_back(std::string(70000, '.') + tail + "..");
  // Random lines of the bytes that matter, some long.
  std::mt19937 random(20);
  const std::string bytes = "lgaAiIj ?123\t\n\x7F\x01\x82\xC3\xA9\xE2\x80\xF0.";
  for (int n = 0; n < 300; ++n) {
    std::string line(random() % (n % 10 == 0 ? 3000 : 90), '.');
    for (char& c : line)
      if (random() % 3 == 0) c = bytes[random() % bytes.size()];
    lines.push_back(line);
  }
  return lines;
}

TEST(LineSummary, EverySplitOfALineSumsUpTheSame) {
  for (const std::string& line : edge_lines()) {
    const std::string want = all_of(summed(line, 1));
    for (std::size_t size : {0, 3, 8, 31, 33, 4096}) {
      ASSERT_EQ(all_of(summed(line, size)), want) << "pieces of " << size << ", line of " << line.size();
      ASSERT_EQ(all_of(summed(line, size, true, SummarySteps::bytes)), want) << "byte rule, pieces of " << size;
      // The run's warning reads only the shape, which a summary without controls keeps.
      ASSERT_EQ(shape_of(summed(line, size, false)), shape_of(summed(line, 1))) << line.size();
    }
  }
}

// A line that plain_shapes() shapes at once: 1 to 128 bytes, none a control byte, 0x7F or a
// UTF-8 lead byte.
bool plain_bytes(const std::string& line) {
  return !line.empty() && line.size() <= 128 && std::all_of(line.begin(), line.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u != 0x7F && u < 0xC2;
  });
}

// Whole lines of plain bytes, up to 128, have at once the shapes their bytes sum up to one by
// one, whether each is read from its own bytes or as the end of a vector that starts before
// it, and when many are taken in one batch, each starting after the CR or CR LF before it.
TEST(LineSummary, ShortPlainLinesHaveAtOnceTheShapesTheirBytesSumUpTo) {
  if (!shell::scan::can_run(shell::scan::Method::avx2)) GTEST_SKIP() << "no 32-byte vectors";
  BankText bank;
  const LineSummary summary(bank);
  std::vector<std::string> lines;
  for (const std::string& line : edge_lines())
    if (line.find_first_of(std::string("\r\x1A", 2)) == std::string::npos) lines.push_back(line);
  const std::string ahead(40, 'l');  // bytes before the line, which change nothing of it
  int plain = 0;
  for (const std::string& line : lines) {
    const Shape want = shape_bits(summed(line, 1).line.shape);
    for (const std::string& before : {std::string(), ahead}) {
      const std::string piece = before + line + "\r\n";
      const std::size_t stop = line.size();
      Shape got = 0;
      summary.plain_shapes(piece, before.size(), before.size(), &stop, 1, &got);
      ASSERT_EQ(got != LineSummary::kNotPlain, plain_bytes(line)) << "line of " << line.size();
      if (got == LineSummary::kNotPlain) continue;
      ++plain;
      ASSERT_EQ(got, want) << "line of " << line.size() << ", " << before.size() << " bytes before";
    }
  }
  EXPECT_GT(plain, 100);  // the edge lines hold many plain ones
  // One batch: the lines one after the other, each ended by CR LF or a lone CR.
  std::string piece;
  std::vector<std::size_t> stops;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    piece += lines[k];
    stops.push_back(piece.size());
    // A lone CR before an LF would be a CR LF.
    const bool lone_cr = k % 3 == 0 && (k + 1 == lines.size() || lines[k + 1].rfind('\n', 0) != 0);
    piece += lone_cr ? "\r" : "\r\n";
  }
  piece += '.';  // a CR ends a whole line only with a byte after it
  std::vector<Shape> got(stops.size());
  summary.plain_shapes(piece, 0, 0, stops.data(), stops.size(), got.data());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(got[k] != LineSummary::kNotPlain, plain_bytes(lines[k])) << "line " << k << " of the batch";
    if (got[k] == LineSummary::kNotPlain) continue;
    ASSERT_EQ(got[k], shape_bits(summed(lines[k], 1).line.shape)) << "line " << k << " of the batch";
  }
}

}  // namespace
}  // namespace bank_check
