// The end of the program when its display goes: a killed server, a closed connection or
// its window destroyed by another client end it with one French line and status 1.
#pragma once

namespace shell {

// Installs the X library's error handlers, and a watch for the destruction of the program's
// windows by another client; call after the toolkit has opened its display (it sets its own).
void install_x_failure_handlers();

}  // namespace shell
