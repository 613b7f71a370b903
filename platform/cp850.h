// Conversion of code page 850 bytes to UTF-8 or to plain ASCII, for showing the programs' texts
// on a terminal or in a window; files and redirected output keep the code page 850 bytes.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// Appends the UTF-8 form of the code page 850 bytes `text` to `out`.
void append_cp850_as_utf8(std::string_view text, std::string& out);

// The UTF-8 form of code page 850 bytes.
std::string cp850_to_utf8(std::string_view text);

// Appends the ASCII form of `text` to `out`: an accented letter becomes its letter (é → e,
// Ç → C, ß → ss), « and » become ", a box-drawing piece + - | or =, a block #; ASCII is kept.
void append_cp850_as_ascii(std::string_view text, std::string& out);

// The Unicode code point of a code page 850 byte.
char32_t cp850_to_unicode(unsigned char byte);

// The code page 850 byte of a Unicode code point, or `fallback` when the code page has none.
unsigned char cp850_from_unicode(char32_t code, unsigned char fallback = '?');

// How code page 850 texts are shown to the user: as they are, in UTF-8, or in plain ASCII.
enum class Charset { cp850, utf8, ascii };

// Appends `text` (code page 850) to `out` in the charset `as`.
void append_cp850_as(Charset as, std::string_view text, std::string& out);

}  // namespace shell
