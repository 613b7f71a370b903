// Access lists on Windows: the kept results made private (the user alone, as mode 0700 and
// 0600 make them on POSIX systems), and a copy given its source's list, as it takes its mode.
#pragma once

#include <windows.h>
#include <aclapi.h>

namespace shell {

// The call that applies an access list to an open file or folder, SetSecurityInfo's own
// unless a test replaced it (to see the list the code sets). 0 or the Windows error.
using AccessSetter = DWORD (*)(HANDLE h, SECURITY_INFORMATION what, PACL dacl);
AccessSetter& access_setter();

// Gives `h` (opened with WRITE_DAC) a protected list of one entry: full control for the user
// running the program; inherited by what is made in it when `folder`. 0 or the Windows error.
int make_private(HANDLE h, bool folder);

// Gives `to` (opened with WRITE_DAC) the list of `from` (opened with READ_CONTROL): its own
// entries, protected as it is, or inheriting from its folder as it does. 0 or the error.
int copy_access(HANDLE from, HANDLE to);

}  // namespace shell
