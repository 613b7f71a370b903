// Temporary files on Windows, for the durable copy and the kept copies: made in a folder under
// a name of their own, shared with nobody, and marked to be deleted when closed until they
// are renamed, so that nothing of them outlives a failure, a console event or a killed process.
#pragma once

#include <windows.h>

#include <string>

namespace shell {

// Creates `stem`.tmp<pid> (or `stem`.tmp<pid>-<n> when taken), guarded by the exit guard;
// `name` gets its name. INVALID_HANDLE_VALUE on failure, with the last error set.
HANDLE create_temp_file(const std::string& stem, std::string& name);

// Renames the complete temporary file `h` to `to`, over a file there when `replace`, else
// only when `to` is free (ERROR_ALREADY_EXISTS otherwise). A rename refused for a moment (a
// virus scanner or a sync client holding a file: errors 32 and 5) is tried again for about a
// second; a target that another program still holds open then fails with error 32. Once
// renamed, the file is kept and flushed with its folder. 0 or the Windows error.
int rename_temp_file(HANDLE h, const std::string& to, bool replace);

// Closes the temporary file `h`, deleted unless `renamed`.
void close_temp_file(HANDLE h, bool renamed);

}  // namespace shell
