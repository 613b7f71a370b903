// Texts for the wide Win32 calls: UTF-8 and Windows ANSI (code page 1252) bytes to UTF-16,
// and UTF-16 back to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace shell {

std::wstring utf8_to_wide(std::string_view text);

// The captions of the form descriptions are Windows ANSI bytes of the Western code page,
// whatever the code page of the machine they are shown on.
std::wstring ansi_to_wide(std::string_view text);

std::string wide_to_utf8(std::wstring_view text);

}  // namespace shell
