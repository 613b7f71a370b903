// The kept results' names: made and read back alike, other names refused, the client code's
// characters, and the order in which runs were made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "formats/kept_name.h"

namespace formats {
namespace {

// Sends each name through kept_file_name and read_kept_name and compares all four fields. The
// client codes with hyphens, "DUP-01" and "a-b_c", show that the first hyphen of a name can't be
// taken as the end of the client.
TEST(KeptName, MadeAndReadBack) {
  const KeptName names[] = {
      {"", "2027-01-03-170458", 1, false},     {"", "2027-01-03-170458", 2, false},
      {"", "2027-01-03-170458", 10, true},     {"DUP-01", "2027-01-03-170458", 1, false},
      {"a-b_c", "1999-12-31-235959", 9999, true}, {"\xC3\xA9lodie", "2027-01-03-000000", 3, false},
  };
  for (const KeptName& n : names) {
    const std::string file = kept_file_name(n);
    SCOPED_TRACE(file);
    auto back = read_kept_name(file);
    // Stops the test here when the name is refused, since the lines below dereference the
    // optional.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->client, n.client);
    EXPECT_EQ(back->stamp, n.stamp);
    EXPECT_EQ(back->n, n.n);
    EXPECT_EQ(back->incomplete, n.incomplete);
  }
  // Spelled-out names pin the written form, which the round trip would miss if both functions
  // changed alike: an empty client gives "resultat", number 1 gives no suffix, number 2 gives
  // "-2", and "-incomplet" comes last.
  EXPECT_EQ(kept_file_name({"", "2027-01-03-170458", 1, false}), "resultat-2027-01-03-170458.txt");
  EXPECT_EQ(kept_file_name({"ML", "2027-01-03-170458", 2, true}), "ML-2027-01-03-170458-2-incomplet.txt");
}

// Near misses of the valid form. Number 1 is written without a suffix, so "-1" is refused, as is
// "-02" with its leading zero; four digits pass above (9999), five don't.
TEST(KeptName, OtherNamesAreNotKeptResults) {
  for (const char* name : {"resultat.txt", "resultat-precedent.txt", "resultat-2027-01-03-170458.TXT",
                           "resultat-2027-01-03-17045.txt", "resultat-2027-01-03-1704580.txt", "-2027-01-03-170458.txt",
                           "2027-01-03-170458.txt", "resultat-2027-01-03-170458-1.txt", "resultat-2027-01-03-170458-02.txt",
                           "resultat-2027-01-03-170458-12345.txt", "x y-2027-01-03-170458.txt", "resultat_2027-01-03-170458.txt",
                           "resultat-2027/01-03-170458.txt", ".resultat-2027-01-03-170458.txt.tmp12"})
    EXPECT_FALSE(read_kept_name(name)) << name;
}

// The length limit counts letters, not bytes: 32 two-byte letters (64 bytes) pass while 33 digits
// fail. "resultat" is refused because it stands for no client in a file name, so such a code would
// be ambiguous.
TEST(KeptName, ClientCodes) {
  const struct {
    const char* code;
    bool valid;
  } cases[] = {
      {"A", true},
      {"dupont_2", true},
      {"m-l", true},
      {"\xC5\x93uvre", true},         // œuvre
      {"\xC5\x81ukasz", true},        // Łukasz
      {"12345678901234567890123456789012", true},
      {"123456789012345678901234567890123", false},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9", true},       // 32 letters of two bytes each
      {"", false},
      {"-x", false},
      {"a b", false},
      {"a/b", false},
      {"a.b", false},
      {"..", false},
      {"\xC3\x97", false},            // ×
      {"\xE6\x9D\xB1", false},        // 東
      {"\xE9t\xE9", false},           // Latin-1 bytes, not UTF-8
      {"resultat", false},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_client_code(c.code), c.valid) << c.code;
}

// Order goes by stamp, then by number as a value. Sorting the names as text would put "B-" first
// and "-10" ahead of "-2".
TEST(KeptName, RunOrder) {
  std::vector<std::string> files = {"resultat-2027-01-03-170458-10.txt", "resultat-2027-01-03-170458-2.txt",
                                    "B-2027-01-03-170457.txt", "resultat-2027-01-03-170458.txt",
                                    "resultat-2027-01-02-235959-incomplet.txt"};
  // The comparison dereferences both optionals unchecked, so every name in the list must be one
  // read_kept_name accepts.
  std::sort(files.begin(), files.end(),
            [](const std::string& a, const std::string& b) { return made_before(*read_kept_name(a), *read_kept_name(b)); });
  const std::vector<std::string> expected = {"resultat-2027-01-02-235959-incomplet.txt", "B-2027-01-03-170457.txt",
                                             "resultat-2027-01-03-170458.txt", "resultat-2027-01-03-170458-2.txt",
                                             "resultat-2027-01-03-170458-10.txt"};
  EXPECT_EQ(files, expected);
}

}  // namespace
}  // namespace formats
