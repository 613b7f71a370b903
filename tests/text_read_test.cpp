// Reading lines, characters and integers from files and from the console: line ends,
// buffer boundaries, the 0x1A end, integer tokens and the sticky end of input.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/text/io_failure.h"
#include "shell/text/statements.h"
#include "tests/support/channels.h"
#include "tests/support/temp_dir.h"

namespace shell {
namespace {

using testing_support::ConsoleFrom;
using testing_support::TempDir;
using testing_support::write_file;

std::vector<std::string> lines_of(TextFile& f, int n) {
  std::vector<std::string> got;
  for (int i = 0; i < n; ++i) got.push_back(read_whole_line(f));
  return got;
}

struct LineCase {
  std::string bytes;
  std::vector<std::string> want;  // lines read in turn, each followed by a skip
};

TEST(ReadLine, FileLineEnds) {
  TempDir dir;
  const LineCase cases[] = {
      {"a\r\nb\r\n", {"a", "b", "", ""}},
      {"a\rb\r", {"a", "b", ""}},
      {"a\nb\r\nc", {"a\nb", "c", ""}},  // a lone LF is an ordinary character
      {"one\ntwo\nthree\n", {"one\ntwo\nthree\n", ""}},
      {"a\r\r\nb", {"a", "", "b", ""}},
      {"a\x1A" "b\r\nc\r\n", {"a", "", ""}},  // nothing after 0x1A is read
      {"\x1A" "abc", {"", ""}},
      {"", {"", ""}},
      {"\xE9t\x82 \x85 l'\x8A" "re\r\n", {"\xE9t\x82 \x85 l'\x8A" "re", ""}},
  };
  for (const LineCase& c : cases) {
    write_file("f.txt", c.bytes);
    TextFile f("f.txt");
    open_to_read(f);
    EXPECT_EQ(lines_of(f, static_cast<int>(c.want.size())), c.want) << "bytes: " << c.bytes;
  }
}

TEST(ReadLine, ConsoleAlsoEndsAtLoneLf) {
  TempDir dir;
  ConsoleFrom in("a\nb\r\nc\rd\n\ne");
  EXPECT_EQ(lines_of(in.channel(), 7), (std::vector<std::string>{"a", "b", "c", "d", "", "e", ""}));
}

// The bytes of one read of a channel.
constexpr std::size_t kBlock = kBufferSize;

// A first line, then its line end and "next", placed against the channel's reads (kBlock bytes):
// every channel reads the first line whole, then "next", then nothing.
TEST(ReadLine, AcrossBufferBoundaries) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string first;
    const char* rest;
  };
  const Case cases[] = {
      {"a line longer than three reads", std::string(200000, 'x'), "\r\nnext\r\n"},
      {"CR last byte of a read, its LF first of the next", std::string(kBlock - 1, 'a'), "\r\nnext\r\n"},
      {"CR LF the last two bytes of a read", std::string(kBlock - 2, 'a'), "\r\nnext\r\n"},
      {"CR LF the first two bytes of a read", std::string(kBlock, 'a'), "\r\nnext\r\n"},
      {"lone CR last byte of a read", std::string(kBlock - 1, 'a'), "\rnext\r\n"},
  };
  for (const Case& c : cases) {
    write_file("f.txt", c.first + c.rest);
    TextFile file("f.txt");
    open_to_read(file);
    ConsoleFrom console(c.first + c.rest);
    for (TextFile* f : {&file, &console.channel()}) {
      EXPECT_EQ(read_whole_line(*f), c.first) << c.what;
      EXPECT_EQ(read_whole_line(*f), "next") << c.what;
      EXPECT_EQ(read_whole_line(*f), "") << c.what;
      EXPECT_TRUE(f->ended()) << c.what;
    }
  }
}

// A line kept to its first bytes, or nothing once the input has ended: an empty line is a line,
// also when the end or a 0x1A follows it at once, and a line cut by the end is one too.
TEST(ReadLineIfAny, TellsAnEmptyLineFromTheEnd) {
  TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::optional<std::string>> want;  // each read in turn, kept to 4 bytes
  };
  const Case cases[] = {
      {"lines ended by LF, CR LF, a CR alone", "o\n\r\nn\ru", {"o", "", "n", "u", std::nullopt}},
      {"an empty line, then the end", "\n", {"", std::nullopt, std::nullopt}},
      {"an empty line, then a 0x1A", "\n\x1A" "o\n", {"", std::nullopt}},
      {"a 0x1A at once", "\x1A" "o\n", {std::nullopt}},
      {"nothing at all", "", {std::nullopt}},
      {"blanks are bytes of the line", "  \t\n", {"  \t", std::nullopt}},
      {"a line longer than three reads", std::string(200000, 'o') + "\r\nnon\n", {"oooo", "non", std::nullopt}},
      {"CR last byte of a read, its LF first of the next", std::string(kBlock - 1, 'o') + "\r\n\n",
       {"oooo", "", std::nullopt}},
  };
  for (const Case& c : cases) {
    ConsoleFrom in(c.bytes);
    for (const std::optional<std::string>& want : c.want) EXPECT_EQ(read_line_if_any(in.channel(), 4), want) << c.what;
    EXPECT_TRUE(in.channel().ended()) << c.what;
  }
}

// The bytes left after a line read, as they are (0x1A and line ends among them), a buffer at a
// time, until the end or until the sink asks no more.
TEST(ReadBytesInPieces, HandsTheBytesLeftAsTheyAre) {
  TempDir dir;
  const std::string rest = "b\x1A" "c\r" + std::string(2 * kBlock + 5, 'x');
  write_file("f.txt", "a\r\n" + rest);
  TextFile f("f.txt");
  open_to_read(f);
  EXPECT_EQ(read_whole_line(f), "a");
  std::string got;
  std::size_t pieces = 0;
  read_bytes_in_pieces(f, [&](std::string_view piece) {
    got += piece;
    EXPECT_LE(piece.size(), kBlock);
    return ++pieces < 100;
  });
  EXPECT_EQ(got, rest);
  EXPECT_TRUE(f.ended());
  // A sink that asks no more after its first piece gets no other.
  open_to_read(f);
  pieces = 0;
  read_bytes_in_pieces(f, [&](std::string_view) { return ++pieces > 1; });
  EXPECT_EQ(pieces, 1u);
  close(f);
}

TEST(ReadChar, LineEndsAndEnd) {
  TempDir dir;
  write_file("f.txt", "a\r\n\x1A" "b");
  TextFile f("f.txt");
  open_to_read(f);
  std::string got;
  for (int i = 0; i < 5; ++i) got.push_back(read_char(f));
  EXPECT_EQ(got, "a\r\n\x1A\x1A");
}

TEST(ReadInt, ConsoleStatements) {
  TempDir dir;
  struct Case {
    std::string input;
    std::vector<int> want;  // -999 stands for a failure with code 106
  };
  const Case cases[] = {
      {"  42 abc\r\n7\r\n", {42, 7}},
      {"\r\n\r\n\r\n3\r\n", {3, 0}},
      {"\n\n\n3\n", {3, 0}},
      {"2 1\n5\n", {2, 5}},
      {"12abc\n4\n", {-999, 4}},  // the bad line is still consumed
      {"2147483648\n-2147483648\n", {-999, INT32_MIN}},
      {"$1F\n-7\n007\n", {31, -7, 7}},
      {"\t 9\r", {9, 0, 0}},
      {"", {0, 0}},
      {"5", {5, 0}},
  };
  for (const Case& c : cases) {
    ConsoleFrom in(c.input);
    std::vector<int> got;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      try {
        got.push_back(read_int_line(in.channel()));
      } catch (const IoFailure& e) {
        EXPECT_EQ(e.code(), 106);
        EXPECT_STREQ(e.what(), "Saisie num\x82rique incorrecte");
        got.push_back(-999);
      }
    }
    EXPECT_EQ(got, c.want) << "input: " << c.input;
  }
}

TEST(ReadInt, TokenIsCutAt32Bytes) {
  TempDir dir;
  ConsoleFrom in(std::string(32, '0') + "5 6\n");
  EXPECT_EQ(read_int(in.channel()), 0);
  EXPECT_EQ(read_int(in.channel()), 5);
  EXPECT_EQ(read_int(in.channel()), 6);
}

TEST(ReadInt, FileOfBlanksGivesZero) {
  TempDir dir;
  write_file("f.txt", "  \r\n\t\r\n   ");
  TextFile f("f.txt");
  open_to_read(f);
  EXPECT_EQ(read_int(f), 0);
  write_file("g.txt", " 12\x1A" "34");
  TextFile g("g.txt");
  open_to_read(g);
  EXPECT_EQ(read_int(g), 12);
  EXPECT_EQ(read_int(g), 0);
}

TEST(ConsoleInput, EndIsSticky) {
  TempDir dir;
  ConsoleFrom in("8\n", "in.txt");
  EXPECT_EQ(read_int_line(in.channel()), 8);
  EXPECT_FALSE(in.channel().ended());
  EXPECT_EQ(read_int_line(in.channel()), 0);
  EXPECT_TRUE(in.channel().ended());
  // Bytes that arrive after the end are never read.
  write_file("in.txt", "8\n9\n");
  EXPECT_EQ(read_int_line(in.channel()), 0);
  EXPECT_EQ(read_whole_line(in.channel()), "");
  EXPECT_EQ(read_char(in.channel()), kEndOfFile);
}

}  // namespace
}  // namespace shell
