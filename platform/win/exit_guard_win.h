// The exit guard's hold on the durable copy's temporary file on Windows: the file is made
// to be deleted when closed, and the guard makes it so again if the program ends before its
// rename is known to have happened.
#pragma once

#include <windows.h>

namespace shell {

// The temporary file open as `h`, named `base` (its name without a folder), until
// unguard_temp_file(); one at a time.
void guard_temp_file(HANDLE h, const wchar_t* base);
void unguard_temp_file();

// What the console handler does: stops the program's thread, cuts the guarded file back to
// its last whole line, has the temporary copy deleted and ends the program as Ctrl+C ends it.
// From another thread than the program's (the window layer's end of session calls it too).
void end_guarded();

// Marks the open file `h` to be deleted when it is closed (or not); false on failure.
bool delete_on_close(HANDLE h, bool yes);

}  // namespace shell
