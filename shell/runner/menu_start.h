// A start from the desktop menu (--menu): the terminal titled, the working folder made and
// entered, the sample bank copied there when it has none; the program's end kept readable.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace shell {

struct MenuStart {
  const char* title;      // the terminal's title: the program's name as the menu shows it
  const char* bank;       // the bank's name, which the sample bank is copied to
  const char* told_file;  // a file whose writing the end tells about, or nullptr
  // Asked in the working folder before the program runs; false ends the start (it has said why).
  std::function<bool()> accept_folder;
};

// When the only argument is --menu: titles the terminal, goes to the working folder
// (Revidudarez in the documents folder, made when missing, given the sample bank when it has
// none), runs `run` there, then waits for Enter so that the terminal stays open. A start that
// cannot be made says why in French and waits for Enter too. Returns the exit status (that of
// `run`, or kStatusFailed); nullopt for any other arguments.
std::optional<int> answer_menu(int argc, char** argv, const MenuStart& menu, const std::function<int()>& run);

// Asks `question` (code page 850) on the console; true only for an answer starting with o or O.
bool ask_yes(std::string_view question);

}  // namespace shell
