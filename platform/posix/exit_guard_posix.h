// The exit guard's hold on the durable copy's named temporary file on POSIX systems: removed
// by a signal that ends the program, until its rename.
#pragma once

namespace shell {

// A temporary file removed on such a signal, until unguard_temp_name() (one at a time).
void guard_temp_name(const char* name);

// Stops removing the temporary file (renamed or removed by now).
void unguard_temp_name();

}  // namespace shell
