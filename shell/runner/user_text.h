// Texts for the user that are not a dialog's console output (usage, a bank's check report),
// written on standard output in the user's encoding.
#pragma once

#include <string_view>

namespace shell {

// Writes `text` (code page 850, lines separated by '\n') on standard output in the user's
// encoding, as --help does; false when standard output cannot be written.
bool write_user_lines(std::string_view text);

}  // namespace shell
