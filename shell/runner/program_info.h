// What a program is known by outside its dialog: its name (also its window class), the
// text of its --help option, its own options and its window icon.
#pragma once

#include <span>

namespace shell {

struct Option;  // shell/runner/options.h

// One square icon image: size × size pixels, rows of red, green, blue and alpha bytes.
struct IconImage {
  int size;
  const unsigned char* rgba;
};

struct ProgramInfo {
  const char* name;   // the program file's name, also the window's class
  const char* usage;  // the --help text, code page 850, one line per '\n'
  std::span<const IconImage> icon;
  std::span<const Option> options;  // the program's own options, beside those of both programs
};

}  // namespace shell
