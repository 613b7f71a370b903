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

// The work of --menu: titles the terminal, goes to the working folder (Revidudarez in the
// documents folder, made when missing, given the sample bank when it has none) and asks
// `menu.accept_folder`. nullopt when the program is to run there, finish_menu_start() then
// keeping its end readable; otherwise the start could not be made, said why in French and
// waited for Enter, and the exit status is returned.
std::optional<int> start_menu(const MenuStart& menu);

// The end of a run: after a menu start, tells where the told file is when the run wrote it,
// then waits for Enter so that the terminal stays open. Returns `status`, at once for a run
// that no menu started.
int finish_menu_start(int status);

// True once a menu start was made in this process (start_menu() went on to the run).
bool menu_started();

// Asks `question` (code page 850) on the console; true only for an answer starting with o or O.
bool ask_yes(std::string_view question);
// The same, yes by default: true for an empty answer (Enter) too; false at the end of input.
bool ask_yes_by_default(std::string_view question);

}  // namespace shell
