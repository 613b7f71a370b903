// Tells a bank's charset from its bytes: UTF-8 by its own rules, the two code pages by the
// bytes their French letters take inside words.
#include "bank_check/source_charset.h"

#include <algorithm>
#include <cstring>

#include "shell/text/utf8.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bank_check {
namespace {

bool ascii_letter(unsigned char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }

// é è à ç ê â ô î û ù ë ï ü in Windows-1252, and ’ and œ.
bool french_in_cp1252(unsigned char c) {
  switch (c) {
    case 0xE9: case 0xE8: case 0xE0: case 0xE7: case 0xEA: case 0xE2: case 0xF4:
    case 0xEE: case 0xFB: case 0xF9: case 0xEB: case 0xEF: case 0xFC: case 0x92: case 0x9C:
      return true;
    default:
      return false;
  }
}

// The same letters in code page 850 (it has no ’ and no œ).
bool french_in_cp850(unsigned char c) {
  switch (c) {
    case 0x82: case 0x8A: case 0x85: case 0x87: case 0x88: case 0x83: case 0x93:
    case 0x8C: case 0x96: case 0x97: case 0x89: case 0x8B: case 0x81:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::optional<SourceCharset> charset_named(std::string_view name) {
  if (name == "utf-8") return SourceCharset::utf8;
  if (name == "cp1252") return SourceCharset::cp1252;
  if (name == "cp850") return SourceCharset::cp850;
  return std::nullopt;
}

std::string_view charset_words(SourceCharset charset) {
  switch (charset) {
    case SourceCharset::utf8: return "UTF-8";
    case SourceCharset::cp1252: return "Windows-1252";
    case SourceCharset::cp850: return "page de code 850";
  }
  return {};
}

void CodePageSigns::look(unsigned char before, unsigned char byte, unsigned char after, std::uint64_t at) {
  if (!ascii_letter(before) || !ascii_letter(after)) return;
  if (french_in_cp1252(byte) && cp1252_++ == 0) first_at_ = at, first_byte_ = byte;
  cp850_ += french_in_cp850(byte);
}

bool CodePageSigns::decided() const { return cp1252_ >= cp850_ + kLead || cp850_ >= cp1252_ + kLead; }

void CodePageSigns::take(std::string_view piece) {
  const auto* p = reinterpret_cast<const unsigned char*>(piece.data());
  const std::size_t n = piece.size();
  if (n == 0 || decided()) return;
  if (last_ >= 0x80 && taken_ > 0) look(before_, last_, p[0], taken_ - 1);
  std::size_t i = 0;
  while (i < n) {
    // The usual bank is mostly ASCII: 64 bytes a step (SSE2, which every x86-64 has), then
    // eight, while none of them has its top bit.
#if defined(__SSE2__)
    while (i + 64 <= n) {
      const auto* v = reinterpret_cast<const __m128i*>(p + i);
      const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                       _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
      if (_mm_movemask_epi8(any) != 0) break;
      i += 64;
    }
#endif
    std::uint64_t word;
    while (i + 8 <= n && (std::memcpy(&word, p + i, 8), (word & 0x8080808080808080ull) == 0)) i += 8;
    const std::size_t stop = std::min(n, i + 64);
#if defined(__SSE2__)
    // The 64 bytes from i, those from 0x80 on found by their top bits at once.
    if (stop == i + 64) {
      const auto* v = reinterpret_cast<const __m128i*>(p + i);
      std::uint64_t high = 0;
      for (int k = 0; k < 4; ++k)
        high |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_loadu_si128(v + k)))} << (16 * k);
      for (; high != 0; high &= high - 1) {
        const std::size_t at = i + static_cast<std::size_t>(__builtin_ctzll(high));
        if (at + 1 < n) look(at > 0 ? p[at - 1] : last_, p[at], p[at + 1], taken_ + at);
      }
      i = stop;
    }
#endif
    for (; i < stop; ++i)
      if (p[i] >= 0x80 && i + 1 < n) look(i > 0 ? p[i - 1] : last_, p[i], p[i + 1], taken_ + i);
    if (decided()) break;
  }
  before_ = n >= 2 ? p[n - 2] : last_;
  last_ = p[n - 1];
  taken_ += n;
}

SourceCharset guess_charset(std::string_view bytes) {
  // UTF-8 when its sequences outnumber the bytes that are none: a UTF-8 bank with a stray
  // byte pasted in (a Windows apostrophe) is still UTF-8, as the check calls it, and its
  // stray bytes are the conversion's to list. A code page's text holds such sequences only by
  // chance, among many bytes that are none.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  std::size_t sequences = 0, strays = 0;
  for (std::size_t i = 0, n = bytes.size(); i < n;) {
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t len = shell::utf8_sequence(p + i, n - i);
    if (len == 0) ++strays;
    else ++sequences;
    i += len == 0 ? 1 : len;
  }
  if (sequences > strays) return SourceCharset::utf8;
  CodePageSigns signs;
  signs.take(bytes);
  return signs.windows_1252() ? SourceCharset::cp1252 : SourceCharset::cp850;
}

}  // namespace bank_check
