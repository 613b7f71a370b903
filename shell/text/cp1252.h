// Windows-1252, the code page Windows editors save in, read as Unicode, and the nearest plain
// form of a character that code page 850 lacks: what a bank written elsewhere is made of.
#pragma once

#include <string_view>

namespace shell {

// The Unicode code point of a Windows-1252 byte; U+FFFD for its five unassigned bytes.
char32_t cp1252_to_unicode(unsigned char byte);

// The plain form (ASCII) of a character that code page 850 lacks or that reads wrongly on a
// terminal: "oe" for U+0153, "'" for U+2019, "..." for U+2026, a space for U+00A0; empty when
// the character has none.
std::string_view plain_form(char32_t code);

}  // namespace shell
