// The conversion of a bank: split into lines, decoded line by line into code page 850 with
// its changes counted, the blank lines between questions dropped, then written with CR LF.
#include "bank_check/bank_convert.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "bank_check/bank_text.h"
#include "platform/cp850.h"
#include "platform/line_rules.h"
#include "shell/text/cp1252.h"
#include "shell/text/utf8.h"

namespace bank_check {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The lines a run reads: blank lines past them change nothing and are dropped.
constexpr auto kReadLines = static_cast<std::size_t>(kBankLines);

// The source's lines, each without its end.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    const std::size_t after = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
    text.remove_prefix(after);
  }
  return lines;
}

bool blank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Which lines to keep: all but the blank ones between questions, when the source is written
// so, and blank lines at the end past the lines a run reads.
std::vector<bool> lines_kept(const std::vector<std::string_view>& lines, int& removed) {
  std::vector<bool> keep(lines.size(), true);
  std::size_t filled = lines.size();
  while (filled > 0 && blank(lines[filled - 1])) --filled;
  bool spaced = filled >= kSpacedBlock;
  for (std::size_t n = kSpacedBlock; spaced && n <= filled; n += kSpacedBlock) spaced = blank(lines[n - 1]);
  for (std::size_t n = kSpacedBlock; spaced && n <= filled; n += kSpacedBlock) keep[n - 1] = false;
  std::size_t kept = static_cast<std::size_t>(std::count(keep.begin(), keep.end(), true));
  for (std::size_t i = lines.size(); i > filled && kept > kReadLines; --i, --kept) keep[i - 1] = false;
  removed = static_cast<int>(lines.size() - kept);
  return keep;
}

// The Latin-1 letter that `base` (an ASCII letter) and the combining `mark` make, as an editor
// that writes letters decomposed (e then U+0301 for é) means it; 0 when they make none.
char32_t composed(unsigned char base, char32_t mark) {
  struct Marked {
    char32_t mark;
    std::string_view bases;
    const char32_t* letters;
  };
  static constexpr char32_t kGrave[] = {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0xE0, 0xE8, 0xEC, 0xF2, 0xF9};
  static constexpr char32_t kAcute[] = {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0xE1, 0xE9, 0xED, 0xF3, 0xFA, 0xFD};
  static constexpr char32_t kCircumflex[] = {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0xE2, 0xEA, 0xEE, 0xF4, 0xFB};
  static constexpr char32_t kTilde[] = {0xC3, 0xD1, 0xD5, 0xE3, 0xF1, 0xF5};
  static constexpr char32_t kDiaeresis[] = {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0xE4, 0xEB, 0xEF, 0xF6, 0xFC, 0xFF};
  static constexpr char32_t kCedilla[] = {0xC7, 0xE7};
  static constexpr Marked kMarks[] = {
      {0x0300, "AEIOUaeiou", kGrave},   {0x0301, "AEIOUYaeiouy", kAcute}, {0x0302, "AEIOUaeiou", kCircumflex},
      {0x0303, "ANOano", kTilde},       {0x0308, "AEIOUaeiouy", kDiaeresis}, {0x0327, "Cc", kCedilla},
  };
  for (const Marked& m : kMarks) {
    if (m.mark != mark) continue;
    const std::size_t at = m.bases.find(static_cast<char>(base));
    return at == std::string_view::npos ? 0 : m.letters[at];
  }
  return 0;
}

// Converts one line, adding its changes as source line `number`.
class LineDecoder {
 public:
  LineDecoder(SourceCharset charset, std::vector<CharChange>& changes) : charset_(charset), changes_(changes) {}

  void decode(std::string_view line, int number, std::string& out) {
    number_ = number;
    first_ = changes_.size();
    base_at_ = std::string::npos;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    for (std::size_t i = 0; i < line.size();) {
      if (p[i] < 0x80) {
        base_at_ = out.size();
        out.push_back(static_cast<char>(p[i++]));
        continue;
      }
      switch (charset_) {
        case SourceCharset::cp850:
          out.push_back(static_cast<char>(p[i++]));
          break;
        case SourceCharset::cp1252:
          put(shell::cp1252_to_unicode(p[i++]), out);
          break;
        case SourceCharset::utf8: {
          const std::size_t len = shell::utf8_sequence(p + i, line.size() - i);
          put(len == 0 ? U'\uFFFD' : decoded(p + i, len), out);
          i += len == 0 ? 1 : len;
          break;
        }
      }
    }
  }

 private:
  static char32_t decoded(const unsigned char* p, std::size_t len) {
    static constexpr unsigned char kLead[5] = {0, 0, 0x1F, 0x0F, 0x07};
    char32_t code = p[0] & kLead[len];
    for (std::size_t k = 1; k < len; ++k) code = (code << 6) | (p[k] & 0x3F);
    return code;
  }

  // The code page 850 form of `code`, or its plain form (counted as a change). A combining
  // accent right after an ASCII letter makes one letter with it, when code page 850 has it.
  void put(char32_t code, std::string& out) {
    const bool after_base = base_at_ != std::string::npos && base_at_ + 1 == out.size();
    base_at_ = std::string::npos;
    if (after_base) {
      const char32_t letter = composed(static_cast<unsigned char>(out.back()), code);
      if (const unsigned char byte = letter != 0 ? shell::cp850_from_unicode(letter, 0) : 0; byte != 0) {
        out.back() = static_cast<char>(byte);
        return;
      }
    }
    std::string_view plain = shell::plain_form(code);
    if (plain.empty()) {
      const unsigned char byte = shell::cp850_from_unicode(code, 0);
      if (byte != 0) {
        out.push_back(static_cast<char>(byte));
        return;
      }
      plain = "?";
    }
    out.append(plain);
    for (std::size_t c = first_; c < changes_.size(); ++c)
      if (changes_[c].code == code) {
        ++changes_[c].count;
        return;
      }
    changes_.push_back({number_, code, std::string(plain), 1});
  }

  SourceCharset charset_;
  std::vector<CharChange>& changes_;
  int number_ = 0;
  std::size_t first_ = 0;  // the changes of the line being decoded start here
  std::size_t base_at_ = std::string::npos;  // where the last ASCII byte went in the output
};

}  // namespace

Conversion convert_bank(std::string_view source, std::optional<SourceCharset> given) {
  Conversion c;
  c.guessed = !given;
  if (source.starts_with(kByteOrderMark) && given.value_or(SourceCharset::utf8) == SourceCharset::utf8) {
    c.byte_order_mark = true;
    source.remove_prefix(kByteOrderMark.size());
    if (!given) given = SourceCharset::utf8;
  }
  c.charset = given ? *given : guess_charset(source);
  const std::vector<std::string_view> lines = lines_of(source);
  const std::vector<bool> keep = lines_kept(lines, c.blank_lines_removed);
  LineDecoder decoder(c.charset, c.changes);
  c.bank.reserve(source.size() + 2 * lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!keep[i]) continue;
    decoder.decode(lines[i], static_cast<int>(i) + 1, c.bank);
    c.bank.append(shell::kLineEnd);
    ++c.lines;
  }
  return c;
}

}  // namespace bank_check
