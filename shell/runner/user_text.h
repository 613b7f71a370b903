// Texts meant for the user rather than for the dialog's transcript (--help, --version, --check): in the
// user's charset and with Linux line ends, on a terminal or through a pipe alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/cp850.h"
#include "platform/sys.h"

namespace shell {

// Appends `line` (code page 850) converted to `charset`, except each `verbatim` in it (a
// file's name, an argument), kept in the bytes the user typed.
void append_keeping(Charset charset, std::string_view line, std::string_view verbatim, std::string& out);

// Writes `text` (code page 850, lines separated by '\n') on standard output in the user's
// encoding, as --help does, with each `verbatim` in it (a file's name) written as it is;
// false when standard output cannot be written, its error pending.
bool write_user_lines(std::string_view text, std::string_view verbatim = {});

// The same on the standard stream `stream` (standard error for a message that says why a
// start failed).
bool write_user_lines_to(sys::Stream stream, std::string_view text, std::string_view verbatim = {});

// Writes `bytes` on standard output as they are (a file format of its own, such as CSV);
// false when standard output cannot be written, its error pending.
bool write_out_bytes(std::string_view bytes);

}  // namespace shell
