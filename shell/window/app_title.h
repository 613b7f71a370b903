// The application title: the program file's name without its folder, cut at its first
// full stop, with every character after the first turned to lower case.
#pragma once

#include <string>
#include <string_view>

namespace shell {

// The application title for the program path `program`.
std::string application_title(std::string_view program);

}  // namespace shell
