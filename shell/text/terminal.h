// What the console is: whether a descriptor is a terminal, and whether that terminal
// shows UTF-8 (from the locale of the environment), decided once per channel.
#pragma once

namespace shell {

// True when fd is a terminal.
bool is_terminal(int fd);

// True when fd is a terminal and the environment's locale codeset is UTF-8.
bool is_utf8_terminal(int fd);

}  // namespace shell
