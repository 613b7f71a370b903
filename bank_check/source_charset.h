// The charsets a bank's author may have saved it in, and how its bytes tell which: valid
// UTF-8, or the bytes French letters take between other letters in each code page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace bank_check {

enum class SourceCharset { utf8, cp1252, cp850 };

// The charset named as --depuis takes it ("utf-8", "cp1252", "cp850"); nullopt for another.
std::optional<SourceCharset> charset_named(std::string_view name);

// The charset's name as the reports give it (code page 850): "UTF-8", "Windows-1252", ...
std::string_view charset_words(SourceCharset charset);

// Counts, over bytes handed in pieces, the signs of each code page: a byte that is a French
// letter or apostrophe in that page standing between two ASCII letters ("pr\xE9vient" in
// Windows-1252, "pr\x82vient" in code page 850), until one page leads the other by kLead.
class CodePageSigns {
 public:
  // The lead that tells a bank's code page: no bank in the other is that far behind.
  static constexpr std::uint64_t kLead = 16;

  void take(std::string_view piece);
  // One page leads by kLead: the bytes taken from now on are not looked at.
  bool decided() const;
  // The bytes read as French in Windows-1252 rather than in code page 850.
  bool windows_1252() const { return cp1252_ > cp850_; }
  // The offset of the first Windows-1252 sign among the bytes taken, and its byte.
  std::uint64_t first_cp1252_at() const { return first_at_; }
  unsigned char first_cp1252_byte() const { return first_byte_; }

 private:
  void look(unsigned char before, unsigned char byte, unsigned char after, std::uint64_t at);

  std::uint64_t cp1252_ = 0, cp850_ = 0;
  std::uint64_t taken_ = 0;  // bytes taken before the piece
  std::uint64_t first_at_ = 0;
  unsigned char first_byte_ = 0;
  // The last two bytes taken, the first of them a byte from 0x80 on still to be judged.
  unsigned char before_ = 0, last_ = 0;
};

// The charset of a bank's bytes (without a byte-order mark): UTF-8 when they hold more UTF-8
// sequences of non-ASCII characters than bytes that are not UTF-8; else Windows-1252 when its signs outnumber code
// page 850's; else code page 850, the programs' own.
SourceCharset guess_charset(std::string_view bytes);

}  // namespace bank_check
