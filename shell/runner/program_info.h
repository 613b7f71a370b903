// What a program is known by outside its dialog: its name (also its window class), the
// fixed parts of its --help text, its own options and its window icon.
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
  // The --help text around the options' help lines, code page 850, one line per '\n': what
  // stands before "Options :", and after the last option's lines.
  const char* about;
  const char* closing;
  const char* dialog;  // what --console runs, as the help of both programs' options names it
  std::span<const IconImage> icon;
  std::span<const Option> options;  // the program's own options, beside those of both programs
};

}  // namespace shell
