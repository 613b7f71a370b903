// The two checks of the left files' cleanup that each system makes its own way
// (left_copies_posix.cpp, left_copies_win.cpp); the cleanup itself is left_copies.cpp.
#pragma once

#include <cstdint>
#include <string>

namespace shell {

// True when the process `pid` cannot be making a copy now: none has that id, or it is this
// one, which made none before the cleanup.
bool left_copy_maker_gone(std::uint64_t pid);

// Removes the file at `path` when it is a regular file of the user's that no process holds,
// still the one looked at when its name goes.
void remove_unheld_copy(const std::string& path);

}  // namespace shell
