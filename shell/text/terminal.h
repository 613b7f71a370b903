// What the console is: whether a descriptor is a terminal, and which charset the user reads
// (from the environment's locale, or from its name when that locale is not installed).
#pragma once

#include <string_view>

#include "platform/cp850.h"
#include "platform/sys.h"

namespace shell {

// The charset of a locale codeset name ("UTF-8", "ANSI_X3.4-1968", "IBM850"...): UTF-8 for
// any spelling of it, code page 850 for that code page, ASCII for any other codeset.
Charset charset_of_codeset(std::string_view codeset);

// The charset named by a locale's name such as "fr_FR.UTF-8" when that locale is not
// installed: UTF-8 or code page 850 when its codeset says so, ASCII otherwise ("C", "fr_FR").
Charset charset_of_locale_name(std::string_view name);

// The charset the user reads: the codeset of the environment's locale (LC_ALL, LC_CTYPE,
// LANG), or, when that locale is not installed, the codeset its name gives. On Windows,
// code page 850: the console itself shows those bytes as the text they are (sys.h).
Charset user_charset();

// How output to fd is shown: user_charset() on a terminal, code page 850 bytes otherwise.
Charset display_charset(sys::Handle fd);

}  // namespace shell
