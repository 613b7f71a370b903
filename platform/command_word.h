// A file's name as a command typed at the system's own prompt takes it, for the commands the
// programs print for their user to run: each system's own (command_word_posix.cpp, _win.cpp).
#pragma once

#include <string>

namespace shell {

// `name` as one word of a command line that passes it unchanged to the program as a file, never
// taken for an option: plain, or quoted as the system's shell quotes (single quotes on POSIX
// systems, double quotes on Windows), after "./" when it starts with "-".
std::string command_word(const std::string& name);

}  // namespace shell
